#pragma once
// Sends one LED frame on a short-lived thread and waits for it a bounded time.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "devicelib/ifvantyx/vantyxhidport.h"

namespace ifvantyx {

inline constexpr int kLedSendTimeoutMs = 1000;

// The thread owns its copies of the path and the report and shares the port, so a
// thread still running after the wait touches nothing of the caller's. Returns 1
// when the device accepted the frame within the time-out, else 0.
int sendLedFrameOnThread(std::shared_ptr<VantyxHidPort> port, std::wstring path,
                         std::vector<std::uint8_t> report,
                         int timeoutMs = kLedSendTimeoutMs);

} // namespace ifvantyx
