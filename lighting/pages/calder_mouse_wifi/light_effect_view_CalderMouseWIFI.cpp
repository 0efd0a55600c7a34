#include "lighting/pages/calder_mouse_wifi/light_effect_view_CalderMouseWIFI.h"

#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/mouse/mouse_page_rows.h"
#include "pictures/devices/device_views.h"

namespace kv::pages {

namespace {

constexpr EffectPageDescriptor make_descriptor()
{
    using namespace mouse_pages;
    EffectPageDescriptor d = mouse_descriptor<14>("light_effect_view_CalderMouseWIFI", kSixPaintRows);
    d.picture = &make_device_page_picture<Keyboard_CalderMouseWireless_view>;
    d.twoDirectionWave = true;
    d.boxesReachStops = false;
    d.paintsWholePicture = true;
    d.hideKeepsPattern = false;
    d.regions = &kWirelessRegions;
    return d;
}

} // namespace

const EffectPageDescriptor light_effect_view_CalderMouseWIFI::kDescriptor = make_descriptor();

light_effect_view_CalderMouseWIFI::light_effect_view_CalderMouseWIFI(QWidget *parent) : light_effect_view(kDescriptor, parent) {}

} // namespace kv::pages
