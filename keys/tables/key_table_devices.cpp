/*
 * Maps LED indices and marquee steps for the mouse pads, stands, bungee, mice and desk through
 * constant tables built or checked at compile time. Table lookups go through a bounds-tested read
 * with a fallback, while devices that number their LEDs in order return the input itself.
 */
#include "keys/tables/key_table_devices.h"

#include "keys/tables/key_table_build.h"

namespace {

using namespace kv::keys::build;

// Mouse pad: LED index i lies in column i / 3, row i % 3; the pad numbers its LEDs
// by row, eight apart.
constexpr std::array<int, 15> mousepadOrder()
{
    std::array<int, 15> t{};
    // LED 4 sits in column 1, row 1 and gets 8 * 1 + 1 = 9; the last one, 14, gets 8 * 2 + 4 = 20.
    for (int i = 0; i < 15; ++i)
        t[static_cast<std::size_t>(i)] = 8 * (i % 3) + i / 3;
    return t;
}
constexpr auto kMousepadLed = mousepadOrder();

static_assert(distinct(kv::keys::data::kHeadsetStandLed, 0, 24));
static_assert(distinct(kMousepadLed, 0, 14));
static_assert(distinct(kv::keys::data::kTarsisMouseMarquee, 0, 17));
static_assert(distinct(kv::keys::data::kMoravelMouseMarquee, 0, 26));

constexpr int kDeskStraight = 179;  // last step that keeps its number
constexpr int kDeskTurn = 457;      // 180 + 277

} // namespace

int key_table_headsetstand::key_count_to_table(int index)
{
    return at(kv::keys::data::kHeadsetStandLed, index, 0);
}

int key_table_mousepad::key_count_to_table(int index) { return at(kMousepadLed, index, index); }

int key_table_mousepad::key_marquee_to_table(int step)
{
    return at(kv::keys::data::kTarsisMouseMarquee, step, step);
}

int key_table_mousepad::key_fw_code_to_mouse_code(int code)
{
    // The mask leaves 0..255 even for a negative code, so the same value serves as index and as
    // fallback.
    const int low = code & 0xFF;
    return at(kv::keys::data::kMouseKeyCode, low, low);
}

int key_table_calder_headset_stand::key_count_to_table(int index) { return index; }

int key_table_Bungee::key_count_to_table(int index) { return index; }

int key_table_moravelmousepad::key_count_to_table(int index) { return index; }

int key_table_moravelmousepad::key_marquee_to_table(int step)
{
    return at(kv::keys::data::kMoravelMouseMarquee, step, step);
}

int key_table_kvrdisk::key_marquee_to_table(int step)
{
    // Step 180 gives 277 and step 277 gives 180. Nothing here checks the range, so the path holds
    // only for steps 0..277.
    return step <= kDeskStraight ? step : kDeskTurn - step;
}
