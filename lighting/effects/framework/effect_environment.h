// Process-wide values the frame computers read: the keyboard layout (the
// profile store's `keyboard_layout`, set once at start-up before any
// controller exists) and the sync page's "any sync target on" flag, which the
// sync page (through the main window's wiring) writes here. Frames only read.
#pragma once

namespace kv::effects {

class EffectEnvironment {
public:
    static int keyboardLayout();
    static void setKeyboardLayout(int layout);
    static bool syncAnyActive();
    static void setSyncAnyActive(bool on);
};

} // namespace kv::effects
