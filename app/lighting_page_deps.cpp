#include "app/lighting_page_deps.h"

#include "platform/hwmon_temperature_source.h"
#include "transport/fans/wirraplusrgb_lib.h"

using kv::pages::light_control_view;

std::unique_ptr<QObject> make_fan_forwarder(light_control_view &page)
{
    auto lib = std::make_unique<WirraPlusRGB_Lib>();
    WirraPlusRGB_Lib *forwarder = lib.get();
    QMetaObject::invokeMethod(forwarder, &WirraPlusRGB_Lib::rescan_sync_devices, Qt::QueuedConnection);
    QObject::connect(&page, &light_control_view::return_fullsendCommandCustomSingle, forwarder,
                     &WirraPlusRGB_Lib::full_all_sendCommandCustomSingle);
    QObject::connect(&page, &light_control_view::rsendCommandCustomSingle, forwarder,
                     &WirraPlusRGB_Lib::cmd_set_color);
    QObject::connect(&page, &light_control_view::music_sendCommandCustomMusic, forwarder,
                     &WirraPlusRGB_Lib::cmd_music_sendCommandCustomMusic);
    return lib;
}

kv::pages::light_control_view_deps program_lighting_deps()
{
    kv::pages::light_control_view_deps deps;
    deps.temperature = std::make_shared<kv::HwmonTemperatureSource>();
    deps.wirra = make_fan_forwarder;
    return deps;
}
