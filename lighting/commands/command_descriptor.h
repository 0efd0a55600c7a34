#pragma once
// What one device model contributes to the family base: its device type, its
// frame and how it goes out, the pause after each report, its frame period and
// the effect controllers it owns.
#include "lighting/commands/frame_layout.h"

#include <cstdint>

namespace kv::commands {

// Every effect controller a command object can own, in creation order.
enum class EffectKind : int {
    Music, Pulse, Cpu, Wave, Gyrate, Spectrum, Arrow, Ripple, Reactive, Rain, Marquee, Static, Hello, Flash,
    Scan, Radar,
};

class EffectSet {
public:
    constexpr EffectSet() = default;
    template <class... K>
    constexpr explicit EffectSet(K... kinds) : m_bits((bit(kinds) | ... | 0u))
    {
    }
    constexpr bool has(EffectKind k) const { return (m_bits & bit(k)) != 0; }

private:
    static constexpr uint32_t bit(EffectKind k) { return 1u << static_cast<int>(k); }
    uint32_t m_bits = 0;
};

struct CommandDescriptor {
    int deviceType = 0;
    // The current-device type while this model's picture is shown.
    int pictureType = 0;
    FrameLayout frame{};
    int reportPauseUs = 0;
    int framePeriodMs = 40;
    EffectSet effects{};
    // Wave map of the external colour frame: base + 10 x keyboard layout.
    int waveMapBase = -1;
};

} // namespace kv::commands
