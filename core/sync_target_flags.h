#pragma once
// The ten sync-target switches that the SYNC page and the main window set
// while a device follows the shown keyboard's colours. False at program start;
// read by the keyboard sync master at the moment of each forwarding step.
#include <atomic>

namespace sync_target {

extern std::atomic<bool> isOpenSyncKVRMousePad;
extern std::atomic<bool> isOpenSyncKVRHeadsetStand;
extern std::atomic<bool> isOpenSyncKVRDesk;
extern std::atomic<bool> isOpenSyncKVRExMousePad;
extern std::atomic<bool> isOpenSyncKVRTrsMouse;
extern std::atomic<bool> isOpenSyncCalderMouse;
extern std::atomic<bool> isOpenSyncCalderMousePad;
extern std::atomic<bool> isOpenSyncCalderBungee;
extern std::atomic<bool> isOpenSyncCalderHeadsetStand;
extern std::atomic<bool> isOpenSyncCalderDesk;

// Turns every target off.
void clear_all();

} // namespace sync_target
