#include "lighting/effects/framework/effect_environment.h"

#include <atomic>

std::atomic<int> cpu_temperature{0};

namespace kv::effects {
namespace {
std::atomic<bool> g_syncAnyActive{false};
} // namespace

bool EffectEnvironment::syncAnyActive() { return g_syncAnyActive.load(std::memory_order_relaxed); }
void EffectEnvironment::setSyncAnyActive(bool on) { g_syncAnyActive.store(on, std::memory_order_relaxed); }

} // namespace kv::effects
