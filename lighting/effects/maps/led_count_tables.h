// How many LEDs an effect lights on a device, by LED map id:
//   main LEDs  maps type x 100 + keyboard layout x 10 + variant
//   edge LEDs  maps type x 100 + 90 + variant
// where the maps type is the one the device's model row files its LED maps
// under (its own type, or the model whose LEDs it shares).
#pragma once

#include "core/device_models.h"

#include <optional>

namespace kv::effects {

enum class LedCountFamily { Rain, Pulse, Flash, Spectrum, Marquee, Cpu, Radar };

// The count of that map id, or nothing when the table has no entry.
std::optional<int> ledCountForMap(LedCountFamily family, int mapId);

constexpr int mainMapId(int deviceType, int layout, int variant)
{
    return kv_catalogue::led_maps_of(deviceType) * 100 + layout * 10 + variant;
}
constexpr int edgeMapId(int deviceType, int variant) { return kv_catalogue::led_maps_of(deviceType) * 100 + 90 + variant; }

} // namespace kv::effects
