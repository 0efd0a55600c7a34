/*
 * Joins the models' sync rows and the other devices' rows into one compile-time table that maps a
 * sync id to its switch. Both functions walk that table: one to find a switch, the other to fold
 * the counting switches into sync_any_on. Nothing here updates sync_any_on when a switch changes,
 * so recompute_any_on() has to be called afterwards.
 */
#include "core/sync_flags.h"

#include "core/device_models.h"
#include "core/sync_switches.h"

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

// Each model's sync row has its target's flag, followed by the fan link ...
using kv_catalogue::has_sync_row;
constexpr auto kModelFlags = kv_catalogue::collect_models<FlagRow, kv_catalogue::count_models(has_sync_row)>(
    has_sync_row, [](const kv_catalogue::ModelRow &row) { return FlagRow{row.sync.syncId, row.sync.target, true}; });
// ... as are some of the other devices' rows.
constexpr FlagRow kOtherFlags[] = {
    {0, &sync_switch::isOpenSyncWirra, true},
    {1, &sync_switch::isOpenSyncVoltra, true},
    {2, &isOpenSyncKeyboard, false},
    {3, &sync_switch::isOpenSyncHeadset, true},
    {4, &sync_switch::isOpenSyncLUMO, true},
    {5, &sync_switch::isOpenSyncTAVRIN, true},
    {6, &isOpenSyncMousePad, false},
    {100, &isOpenSyncMonitor, false},
    {101, &isOpenSyncDram, false},
};

// flag_of() stops at the first match, so a shared id would hide one of the two switches.
static_assert(kv_catalogue::keys_apart(kModelFlags, kOtherFlags, [](const FlagRow &row) { return row.id; }),
              "a model's sync row is no other device's row");

constexpr auto kFlags = kv_catalogue::joined(kModelFlags, kOtherFlags);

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
    // With only id 2 on the result is false, as its row does not count; with id 0 on it is true.
    for (const FlagRow &row : kFlags)
        any = any || (row.countsForFanLink && row.flag->load());
    // Stored once after the walk, so other threads never see a half-computed value.
    sync_any_on = any;
    return any;
}

} // namespace sync_flags
