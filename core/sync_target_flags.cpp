/*
 * Defines the target switches and clears them by walking kServed, the list that also gives each
 * target its place. A switch missing from that list would stay on after clear_all().
 */
#include "core/sync_target_flags.h"

namespace sync_target {

std::atomic<bool> isOpenSyncKVRMousePad{false};
std::atomic<bool> isOpenSyncKVRHeadsetStand{false};
std::atomic<bool> isOpenSyncKVRDesk{false};
std::atomic<bool> isOpenSyncKVRExMousePad{false};
std::atomic<bool> isOpenSyncKVRTrsMouse{false};
std::atomic<bool> isOpenSyncCalderMouse{false};
std::atomic<bool> isOpenSyncCalderMousePad{false};
std::atomic<bool> isOpenSyncCalderBungee{false};
std::atomic<bool> isOpenSyncCalderHeadsetStand{false};
std::atomic<bool> isOpenSyncCalderDesk{false};

void clear_all()
{
    for (std::atomic<bool> *flag : kServed)
        flag->store(false);
}

} // namespace sync_target
