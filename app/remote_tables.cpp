#include "app/remote_tables.h"

#include "core/device_models.h"
#include "core/greeting.h"
#include "core/sync_target_flags.h"
#include "core/sync_switches.h"

#include <algorithm>
#include <iterator>

namespace remote_tables {

namespace {

using namespace sync_target;
using namespace sync_switch;

using kv_catalogue::has_sync_row;
using kv_catalogue::is_taken_over;

// The types this program takes over from the other one, from their model rows.
constexpr auto kTakeOver = kv_catalogue::collect_models<TakeOver, kv_catalogue::count_models(is_taken_over)>(
    is_taken_over, [](const kv_catalogue::ModelRow &row) {
        return TakeOver{row.type, row.sync.takeOverCode, row.sync.target,
                        row.has(kv_catalogue::ModelFlag::SyncRebuild)};
    });

// What this program lets go of when the other one takes a code: each model
// taken over, from its row (its target cleared; the lighting page stops if
// the row says so; the sync page rebuilds if the model has a row there) ...
constexpr auto kModelRelease = kv_catalogue::collect_models<Release, kTakeOver.size()>(
    is_taken_over, [](const kv_catalogue::ModelRow &row) {
        return Release{row.sync.takeOverCode, row.sync.target, row.has(kv_catalogue::ModelFlag::StopsOnRelease),
                       false, has_sync_row(row)};
    });
// ... and the other program's devices and the sync page's own rows.
constexpr Release kOtherRelease[] = {
    {1, &isOpenSyncWirra, false, false, true},
    {8, &isOpenSyncLUMO, false, false, true},
    {9, &isOpenSyncTAVRIN, false, false, true},
    {10, &isOpenSyncVoltra, false, false, true},
    {11, &isOpenSyncHeadset, false, false, true},
    {12, nullptr, false, false, true},
    {100, nullptr, false, true, true},
    {102, nullptr, false, true, true},
};

// A sync row given to this program: each model's row sends the model's code
// and restarts its frame timer ...
constexpr auto kModelSyncRows = kv_catalogue::collect_models<SyncRow, kv_catalogue::count_models(has_sync_row)>(
    has_sync_row, [](const kv_catalogue::ModelRow &row) {
        return SyncRow{row.sync.syncId, {row.sync.takeOverCode, 0}, 1, true};
    });
// ... the other rows send the other program's codes.
constexpr SyncRow kOtherSyncRows[] = {
    {0, {1}, 1, false},  {1, {10}, 1, false}, {2, {2}, 1, false}, {3, {11}, 1, false},
    {4, {8}, 1, false},  {5, {9}, 1, false},  {15, {16}, 1, true},
    {100, {100, 101}, 2, false}, {101, {102}, 1, false},
};

static_assert(kv_catalogue::keys_apart(kModelRelease, kOtherRelease, [](const Release &r) { return r.code; }),
              "a take-over code of a model is no other device's code");
static_assert(kv_catalogue::keys_apart(kModelSyncRows, kOtherSyncRows, [](const SyncRow &r) { return r.id; }),
              "a model's sync row is no other device's row");
constexpr auto kRelease = kv_catalogue::joined(kModelRelease, kOtherRelease);
constexpr auto kSyncRows = kv_catalogue::joined(kModelSyncRows, kOtherSyncRows);

const VoiceWord kVoiceWords[] = {
    {"static", false, 0, 0, 0, 0},
    {"pulse", false, 1, 0, 0, 0},
    {"blink", false, 2, 0, 0, 0},
    {"wave", false, 3, 0, 0, 0},
    {"rgb spectrum", false, 5, 0, 0, 0},
    {"Raindrop", false, 9, 0, 0, 0},
    {"hello kv", false, kv_core::kGreetingModeId, 0, 0, 0},
    {"temperature", false, 12, 0, 0, 0},
    {"white color", true, 0, 255, 255, 255},
    {"blue color", true, 0, 0, 0, 255},
    {"green color", true, 0, 0, 255, 0},
    {"red color", true, 0, 255, 0, 0},
    {"orange color", true, 0, 255, 166, 0},
    {"yellow color", true, 0, 255, 255, 0},
    {"indigo color", true, 0, 23, 124, 176},
    {"purple color", true, 0, 125, 0, 255},
};

template <typename Rows, typename Row, typename Key>
const Row *find(const Rows &rows, Key key, int Row::*field)
{
    const auto it = std::find_if(std::begin(rows), std::end(rows), [&](const Row &row) { return row.*field == key; });
    return it == std::end(rows) ? nullptr : &*it;
}

} // namespace

const TakeOver *take_over_of(int type)
{
    return find(kTakeOver, type, &TakeOver::type);
}

const Release *release_of(int code)
{
    return find(kRelease, code, &Release::code);
}

const SyncRow *sync_row_of(int id)
{
    return find(kSyncRows, id, &SyncRow::id);
}

const VoiceWord *voice_word(const QString &word)
{
    const auto it = std::find_if(std::begin(kVoiceWords), std::end(kVoiceWords),
                                 [&](const VoiceWord &row) { return word == QLatin1String(row.word); });
    return it == std::end(kVoiceWords) ? nullptr : &*it;
}

} // namespace remote_tables
