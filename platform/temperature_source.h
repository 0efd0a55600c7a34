#pragma once
// The processor temperature: the seam through which the lighting reads it. The
// program's implementation reads the kernel's hwmon sensors
// (platform/hwmon_temperature_source.h); tests hand in fakes.
#include <optional>

namespace kv {

class TemperatureSource
{
public:
    virtual ~TemperatureSource() = default;
    // Highest processor temperature in degrees Celsius; nothing when no
    // allowed sensor can be read ("not available").
    virtual std::optional<int> read_max_celsius() = 0;
};

} // namespace kv
