#pragma once
// The voice-assistant member id and device id: 0 at start, set by a successful
// login reply that carries them, read by the MQTT client for its id and topic.
#include <atomic>

namespace kv_voice {

extern std::atomic<int> m_id;
extern std::atomic<int> k_id;

} // namespace kv_voice
