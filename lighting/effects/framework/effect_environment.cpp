/*
 * Holds process-wide values as separate atomics, so one thread can write while frames read on
 * another. The accessors use relaxed order: each value is whole, but reading one says nothing
 * about other data written before it.
 */
#include "lighting/effects/framework/effect_environment.h"

#include <atomic>

std::atomic<int> cpu_temperature{0};

namespace kv::effects {
namespace {
std::atomic<bool> g_syncAnyActive{false};
std::atomic<int> g_keyboardLayout{0};
} // namespace

int EffectEnvironment::keyboardLayout() { return g_keyboardLayout.load(std::memory_order_relaxed); }
void EffectEnvironment::setKeyboardLayout(int layout) { g_keyboardLayout.store(layout, std::memory_order_relaxed); }
bool EffectEnvironment::syncAnyActive() { return g_syncAnyActive.load(std::memory_order_relaxed); }
void EffectEnvironment::setSyncAnyActive(bool on) { g_syncAnyActive.store(on, std::memory_order_relaxed); }

} // namespace kv::effects
