// Process-wide values the frame computers read: the keyboard layout (set once
// at start-up from the stored setting, before any controller exists) and the
// sync page's "any sync target on" flag. Whoever owns the real setting (the
// profile store, the sync page) writes it here; frames only read.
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
