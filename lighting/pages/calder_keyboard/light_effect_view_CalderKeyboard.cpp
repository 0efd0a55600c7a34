/*
 * Describes the Calder keyboard's page as constant data and hands it to light_effect_view, adding
 * no behaviour of its own. The two limits leave LEDs 120 to 140 in neither range, and the edge
 * LEDs start at 141.
 */
#include "lighting/pages/calder_keyboard/light_effect_view_CalderKeyboard.h"

#include "lighting/pages/keyboards/keyboard_page_picture.h"
#include "pictures/keyboard_views.h"

namespace kv::pages {

// The keyboard picture joins through the descriptor's picture maker.
const EffectPageDescriptor light_effect_view_CalderKeyboard::kDescriptor =
    PageDescriptor(kType, "light_effect_view_CalderKeyboard")
        .picture(&make_keyboard_page_picture<keyborad_CalderKB_view>)
        .keysBelow(120)
        .edgeAbove(140)
        .resetCoversEdge(true);

light_effect_view_CalderKeyboard::light_effect_view_CalderKeyboard(const kv::Session &session, QWidget *parent)
    : light_effect_view(session, kDescriptor, parent)
{
}

} // namespace kv::pages
