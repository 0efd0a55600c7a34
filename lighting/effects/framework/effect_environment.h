// Process-wide values the frame computers read: the keyboard layout (the
// window's start hands in its session's layout before any controller exists)
// and the sync page's "any sync target on" flag, which the
// sync page (through the main window's wiring) writes here. Frames only read.
#pragma once

#include <atomic>

namespace kv::effects {

class EffectEnvironment {
public:
    static int keyboardLayout();
    static void setKeyboardLayout(int layout);
    static bool syncAnyActive();
    static void setSyncAnyActive(bool on);
};

} // namespace kv::effects

// Degrees Celsius last reported by the processor temperature reader (the
// lighting page writes it); read by the temperature effect's frames.
extern std::atomic<int> cpu_temperature;
