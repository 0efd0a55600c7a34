// How many LEDs an effect lights on a device, by LED map id:
//   main LEDs  device type x 100 + keyboard layout x 10 + variant
//   edge LEDs  device type x 100 + 90 + variant
#pragma once

#include <optional>

namespace kv::effects {

enum class LedCountFamily { Rain, Pulse, Flash, Spectrum, Marquee, Cpu, Radar };

// The count of that map id, or nothing when the table has no entry.
std::optional<int> ledCountForMap(LedCountFamily family, int mapId);

constexpr int mainMapId(int deviceType, int layout, int variant) { return deviceType * 100 + layout * 10 + variant; }
constexpr int edgeMapId(int deviceType, int variant) { return deviceType * 100 + 90 + variant; }

} // namespace kv::effects
