/*
 * Supplies the functions behind the makePicture pointers of the policy rows, so the policy header
 * gets by with a forward-declared keyboard_picture while the concrete views are included here.
 */
#include "keys/assign/keyboard_assign_policy.h"

#include "pictures/keyboard_views.h"

namespace kv_assign {

keyboard_picture *make_tarsis_picture(const kv::Session &session, QWidget *parent)
{
    return new keyboard_tarsis_view(session, parent);
}
keyboard_picture *make_tarsisgt_picture(const kv::Session &session, QWidget *parent)
{
    return new keyboard_tarsisgt_view(session, parent);
}
keyboard_picture *make_calder_picture(const kv::Session &session, QWidget *parent)
{
    return new keyborad_CalderKB_view(session, parent);
}


} // namespace kv_assign
