#pragma once
// The lighting page's part of the sync take-over, from the model rows: the
// device each take-over code names, and the devices that show each sync
// target's colours.
#include "core/device_models.h"
#include "core/device_traits.h"
#include "core/sync_target_flags.h"
#include "core/type_set.h"

#include <cstddef>

namespace kv::pages::sync_rows {

struct SyncCode {
    int code;
    int type;
    bool keyboard;  // a sync master: its key-area and edge effects stop first; no re-open
};

inline constexpr auto kSyncCodes =
    kv_catalogue::collect_models<SyncCode, kv_catalogue::count_models(kv_catalogue::is_taken_over)>(
        kv_catalogue::is_taken_over, [](const kv_catalogue::ModelRow &row) {
            return SyncCode{row.sync.takeOverCode, row.type,
                            kv_catalogue::kDeviceTraits[std::size_t(row.type)].syncMaster};
        });

// The row of a take-over code; null for a code no model is taken over with.
constexpr const SyncCode *sync_code(int code)
{
    for (const SyncCode &c : kSyncCodes)
        if (c.code == code)
            return &c;
    return nullptr;
}

// The types that show the colours of the sync target at `place` (the sync
// masters' order of targets), in type order; none outside it.
constexpr kv_catalogue::TypeSet receivers_of(int place)
{
    if (place < 0 || place >= sync_target::kCount)
        return {};
    return kv_catalogue::TypeSet::where(
        [place](const kv_catalogue::ModelRow &row) { return row.sync.follows.place() == place; });
}

} // namespace kv::pages::sync_rows
