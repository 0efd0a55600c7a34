#include "lighting/effects/framework/effect_environment.h"

#include "core/process_globals.h"

#include <atomic>

std::atomic<int> cpu_temperature{0};

namespace kv::effects {
namespace {
std::atomic<bool> g_syncAnyActive{false};
} // namespace

// The layout is the process-wide one of the profile store.
int EffectEnvironment::keyboardLayout() { return ::keyboard_layout.load(std::memory_order_relaxed); }
void EffectEnvironment::setKeyboardLayout(int layout) { ::keyboard_layout.store(layout, std::memory_order_relaxed); }
bool EffectEnvironment::syncAnyActive() { return g_syncAnyActive.load(std::memory_order_relaxed); }
void EffectEnvironment::setSyncAnyActive(bool on) { g_syncAnyActive.store(on, std::memory_order_relaxed); }

} // namespace kv::effects
