/*
 * Describes the wireless mouse's page through a descriptor built on the shared mouse one, then
 * passes it to light_effect_view; the class adds no behaviour of its own.
 */
#include "lighting/pages/calder_mouse_wifi/light_effect_view_CalderMouseWIFI.h"

#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/mouse/mouse_page_rows.h"
#include "pictures/devices/device_views.h"

namespace kv::pages {

namespace {

using namespace mouse_pages;

} // namespace

// The using-directive in the unnamed namespace still applies here, so names from mouse_pages need
// no qualifier.
const EffectPageDescriptor light_effect_view_CalderMouseWIFI::kDescriptor =
    mouse_descriptor<kType>("light_effect_view_CalderMouseWIFI", kSixPaintRows)
        .picture(&make_device_page_picture<Keyboard_CalderMouseWireless_view>)
        .twoDirectionWave(true)
        .boxesReachStops(false)
        .paintsWholePicture(true)
        .hideKeepsPattern(false)
        .regions(kWirelessRegions);

light_effect_view_CalderMouseWIFI::light_effect_view_CalderMouseWIFI(const kv::Session &session, QWidget *parent)
    : light_effect_view(session, kDescriptor, parent) {}

} // namespace kv::pages
