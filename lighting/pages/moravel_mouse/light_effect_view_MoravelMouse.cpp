/*
 * Sets what this page has beyond the shared mouse settings: its paired LEDs, its own picture and
 * three region buttons. The constructor hands that descriptor to the base page, and this class
 * adds no behaviour.
 */
#include "lighting/pages/moravel_mouse/light_effect_view_MoravelMouse.h"

#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/mouse/mouse_page_rows.h"

namespace kv::pages {

namespace {

using namespace mouse_pages;

} // namespace

const EffectPageDescriptor light_effect_view_MoravelMouse::kDescriptor =
    mouse_descriptor<kType>("light_effect_view_MoravelMouse", kNinePaintRows)
        .ledPairs(true)
        .boxesReachStops(false)
        .picture(&make_device_page_picture<Moravelmouse_view, mouse_page_picture>)
        .regions(kCoBrandedRegions);

light_effect_view_MoravelMouse::light_effect_view_MoravelMouse(const kv::Session &session, QWidget *parent)
    : light_effect_view(session, kDescriptor, parent) {}

} // namespace kv::pages
