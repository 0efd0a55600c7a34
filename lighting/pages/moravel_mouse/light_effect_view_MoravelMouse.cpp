#include "lighting/pages/moravel_mouse/light_effect_view_MoravelMouse.h"

#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/mouse/mouse_page_rows.h"

namespace kv::pages {

namespace {

constexpr EffectPageDescriptor make_descriptor()
{
    using namespace mouse_pages;
    EffectPageDescriptor d = mouse_descriptor<13>("light_effect_view_MoravelMouse", kNinePaintRows);
    d.ledPairs = true;
    d.boxesReachStops = false;
    d.picture = &make_device_page_picture<Moravelmouse_view, mouse_page_picture>;
    d.regions = &kCoBrandedRegions;
    return d;
}

} // namespace

const EffectPageDescriptor light_effect_view_MoravelMouse::kDescriptor = make_descriptor();

light_effect_view_MoravelMouse::light_effect_view_MoravelMouse(QWidget *parent) : light_effect_view(kDescriptor, parent) {}

} // namespace kv::pages
