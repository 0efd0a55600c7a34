#pragma once
// The mode id of the greeting show: the phone app and the voice assistant ask
// for it by this id, the oldest keyboard's records keep it as it is, and the
// lighting rows file the show under it.
namespace kv_core {

inline constexpr int kGreetingModeId = 9487;

} // namespace kv_core
