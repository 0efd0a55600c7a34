#pragma once
// The process-wide sync switches of the colour sync forwarder, set by the SYNC
// page and cleared when the other RGB program takes a device over. False at
// program start; read from the forwarder's thread without a lock.
#include <atomic>

namespace sync_switch {

extern std::atomic<bool> isOpenSyncWirra;    // fan controllers (SYNC type 0)
extern std::atomic<bool> isOpenSyncVoltra;   // power-supply LED ring (SYNC type 1)
extern std::atomic<bool> isOpenSyncHeadset;  // 0x5003 headset (SYNC type 3)
extern std::atomic<bool> isOpenSyncLUMO;     // older library, 8-LED mouse (SYNC type 4)
extern std::atomic<bool> isOpenSyncTAVRIN;   // older library, 10-LED mouse (SYNC type 5)

// Turns every switch of the forwarder off.
void clear_all();

} // namespace sync_switch
