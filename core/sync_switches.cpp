/*
 * Defines the forwarder's switches and clears them one by one, so a reader on another thread may
 * briefly see some off and others still on.
 */
#include "core/sync_switches.h"

namespace sync_switch {

std::atomic<bool> isOpenSyncWirra{false};
std::atomic<bool> isOpenSyncVoltra{false};
std::atomic<bool> isOpenSyncHeadset{false};
std::atomic<bool> isOpenSyncLUMO{false};
std::atomic<bool> isOpenSyncTAVRIN{false};

void clear_all()
{
    isOpenSyncWirra = false;
    isOpenSyncVoltra = false;
    isOpenSyncHeadset = false;
    isOpenSyncLUMO = false;
    isOpenSyncTAVRIN = false;
}

} // namespace sync_switch
