#include "lighting/pages/tarsis/light_effect_view_tarsis.h"

#include "lighting/pages/keyboards/keyboard_page_picture.h"
#include "pictures/keyboard_views.h"

#include "lighting/pages/panels/light_pulse_view.h"

namespace kv::pages {

// The keyboard picture joins through the descriptor's picture maker.
const EffectPageDescriptor light_effect_view_tarsis::kDescriptor{1, "light_effect_view_tarsis", &make_keyboard_page_picture<keyboard_tarsis_view>, 136, 135, false};

light_effect_view_tarsis::light_effect_view_tarsis(QWidget *parent) : light_effect_view(kDescriptor, parent) {}

void light_effect_view_tarsis::effect_set_sorra_flag(bool on)
{
    if (auto *pulse = panel<light_pulse_view>(1))
        pulse->pulse_set_mode_off(1, on);
}

} // namespace kv::pages
