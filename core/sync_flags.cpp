#include "core/sync_flags.h"

#include "core/sync_switches.h"
#include "core/sync_target_flags.h"

#include <iterator>

namespace sync_flags {

std::atomic<bool> isOpenSyncKeyboard{false};
std::atomic<bool> isOpenSyncMousePad{false};
std::atomic<bool> isOpenSyncMonitor{false};
std::atomic<bool> isOpenSyncDram{false};
std::atomic<bool> sync_any_on{false};

namespace {

struct FlagRow {
    int id;
    std::atomic<bool> *flag;
    bool countsForFanLink;
};

const FlagRow kFlags[] = {
    {0, &sync_switch::isOpenSyncWirra, true},
    {1, &sync_switch::isOpenSyncVoltra, true},
    {2, &isOpenSyncKeyboard, false},
    {3, &sync_switch::isOpenSyncHeadset, true},
    {4, &sync_switch::isOpenSyncLUMO, true},
    {5, &sync_switch::isOpenSyncTAVRIN, true},
    {6, &isOpenSyncMousePad, false},
    {10, &sync_target::isOpenSyncKVRMousePad, true},
    {11, &sync_target::isOpenSyncKVRHeadsetStand, true},
    {12, &sync_target::isOpenSyncKVRDesk, true},
    {13, &sync_target::isOpenSyncKVRTrsMouse, true},
    {14, &sync_target::isOpenSyncKVRExMousePad, true},
    {17, &sync_target::isOpenSyncCalderMouse, true},
    {18, &sync_target::isOpenSyncCalderMousePad, true},
    {19, &sync_target::isOpenSyncCalderBungee, true},
    {20, &sync_target::isOpenSyncCalderHeadsetStand, true},
    {21, &sync_target::isOpenSyncCalderDesk, true},
    {100, &isOpenSyncMonitor, false},
    {101, &isOpenSyncDram, false},
};

} // namespace

std::atomic<bool> *flag_of(int id)
{
    for (const FlagRow &row : kFlags)
        if (row.id == id)
            return row.flag;
    return nullptr;
}

bool recompute_any_on()
{
    bool any = false;
    for (const FlagRow &row : kFlags)
        any = any || (row.countsForFanLink && row.flag->load());
    sync_any_on = any;
    return any;
}

} // namespace sync_flags
