#pragma once
// The sync flags by sync id: which process-wide switch belongs to a sync-capable
// device kind, the switches of the kinds no device thread reads, and the
// fan-link flag that is on while any device of the colour forwarder follows.
#include <atomic>

namespace sync_flags {

extern std::atomic<bool> isOpenSyncKeyboard;  // id 2
extern std::atomic<bool> isOpenSyncMousePad;  // id 6
extern std::atomic<bool> isOpenSyncMonitor;   // id 100
extern std::atomic<bool> isOpenSyncDram;      // id 101

// True while one of the forwarded kinds (ids 0, 1, 3, 4, 5 and every model's
// sync row) is on.
extern std::atomic<bool> sync_any_on;

// The flag of a sync id; nullptr for an id without one.
std::atomic<bool> *flag_of(int id);
// Sets sync_any_on from the flags and returns it.
bool recompute_any_on();

} // namespace sync_flags
