/*
 * Sets up the shared effect page for one keyboard through a constant descriptor; the only
 * behaviour added is a flag passed on to the Pulse panel.
 */
#include "lighting/pages/tarsis/light_effect_view_tarsis.h"

#include "lighting/pages/keyboards/keyboard_page_picture.h"
#include "pictures/keyboard_views.h"

#include "lighting/pages/panels/light_pulse_view.h"

namespace kv::pages {

// The keyboard picture joins through the descriptor's picture maker.
const EffectPageDescriptor light_effect_view_tarsis::kDescriptor =
    PageDescriptor(kType, "light_effect_view_tarsis")
        .picture(&make_keyboard_page_picture<keyboard_tarsis_view>)
        .keysBelow(136)
        .edgeAbove(135);

light_effect_view_tarsis::light_effect_view_tarsis(const kv::Session &session, QWidget *parent)
    : light_effect_view(session, kDescriptor, parent) {}

void light_effect_view_tarsis::effect_set_sorra_flag(bool on)
{
    // Without a Pulse panel the call has no effect, and the flag is not kept here for later.
    if (auto *pulse = panel<light_pulse_view>(1))
        pulse->pulse_set_mode_off(1, on);
}

} // namespace kv::pages
