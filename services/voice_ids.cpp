/*
 * Defines both ids once, as atomics that threads can share without a lock.
 */
#include "services/voice_ids.h"

namespace kv_voice {

std::atomic<int> m_id{0};
std::atomic<int> k_id{0};

} // namespace kv_voice
