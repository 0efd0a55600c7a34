/*
 * Sets up the shared effect page from the common mouse descriptor with its own picture and
 * regions. Its flag handler changes the Pulse panel and the region selector together.
 */
#include "lighting/pages/tarsismouse/light_effect_view_tarsismouse.h"

#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/mouse/mouse_page_rows.h"
#include "lighting/pages/panels/light_pulse_view.h"

namespace kv::pages {

namespace {

using namespace mouse_pages;

} // namespace

const EffectPageDescriptor light_effect_view_tarsismouse::kDescriptor =
    mouse_descriptor<kType>("light_effect_view_tarsismouse", kNinePaintRows)
        .musicRestoresMode(true)
        .picture(&make_device_page_picture<mouse_view, mouse_page_picture>)
        .regions(kSeriesRegions);

light_effect_view_tarsismouse::light_effect_view_tarsismouse(const kv::Session &session, QWidget *parent)
    : light_effect_view(session, kDescriptor, parent) {}

void light_effect_view_tarsismouse::effect_set_sorra_flag(bool on)
{
    if (auto *pulse = panel<light_pulse_view>(1))
        pulse->pulse_set_mode_off(5, on);
    // Switching off hands over an empty suffix instead of skipping the call, so an earlier one is
    // replaced. Each part is checked separately, so one can be absent.
    if (MouseRegionSelector *regions = region_selector())
        regions->set_name_suffix(on ? QStringLiteral("_sorra") : QString());
}

} // namespace kv::pages
