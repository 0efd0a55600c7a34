#include "keys/assign/keyboard_assign_policy.h"

#include "pictures/keyboard_views.h"

namespace kv_assign {

keyboard_picture *make_tarsis_picture(QWidget *parent) { return new keyboard_tarsis_view(parent); }
keyboard_picture *make_tarsisgt_picture(QWidget *parent) { return new keyboard_tarsisgt_view(parent); }
keyboard_picture *make_calder_picture(QWidget *parent) { return new keyborad_CalderKB_view(parent); }

} // namespace kv_assign
