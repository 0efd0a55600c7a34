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

// The types this program takes over from the other one, from their model rows.
constexpr bool taken_over(const kv_catalogue::ModelRow &row) { return row.sync.takeOverCode != kv_catalogue::kNoCode; }
constexpr auto kTakeOver = kv_catalogue::collect_models<TakeOver, kv_catalogue::count_models(taken_over)>(
    taken_over, [](const kv_catalogue::ModelRow &row) {
        return TakeOver{row.type, row.sync.takeOverCode, row.sync.target,
                        row.has(kv_catalogue::ModelFlag::SyncRebuild)};
    });

const Release kRelease[] = {
    {1, &isOpenSyncWirra, false, false, true},
    {3, nullptr, true, false, false},
    {4, &isOpenSyncKVRTrsMouse, true, false, true},
    {5, &isOpenSyncKVRMousePad, true, false, true},
    {6, &isOpenSyncKVRHeadsetStand, true, false, true},
    {7, &isOpenSyncKVRDesk, true, false, true},
    {8, &isOpenSyncLUMO, false, false, true},
    {9, &isOpenSyncTAVRIN, false, false, true},
    {10, &isOpenSyncVoltra, false, false, true},
    {11, &isOpenSyncHeadset, false, false, true},
    {12, nullptr, false, false, true},
    {14, &isOpenSyncKVRExMousePad, false, false, true},
    {15, nullptr, true, false, false},
    {17, &isOpenSyncCalderMouse, false, false, true},
    {18, &isOpenSyncCalderMousePad, false, false, true},
    {19, &isOpenSyncCalderBungee, false, false, true},
    {20, &isOpenSyncCalderHeadsetStand, false, false, true},
    {21, &isOpenSyncCalderDesk, false, false, true},
    {100, nullptr, false, true, true},
    {102, nullptr, false, true, true},
};

const SyncRow kSyncRows[] = {
    {0, {1}, 1, false},   {1, {10}, 1, false},  {2, {2}, 1, false},   {3, {11}, 1, false},
    {4, {8}, 1, false},   {5, {9}, 1, false},   {10, {5}, 1, true},   {11, {6}, 1, true},
    {12, {7}, 1, true},   {13, {4}, 1, true},   {14, {14}, 1, true},  {15, {16}, 1, true},
    {17, {17}, 1, true},  {18, {18}, 1, true},  {19, {19}, 1, true},  {20, {20}, 1, true},
    {21, {21}, 1, true},  {100, {100, 101}, 2, false}, {101, {102}, 1, false},
};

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
