#pragma once
// How one device model's LED frame is laid out and sent: the slot space, the
// key slots per keyboard layout, the extra and edge groups, and the send plan
// built from them and the key tables.
#include <array>
#include <cstdint>
#include <vector>

namespace kv::commands {

constexpr int kLayoutCount = 4;  // 0 US, 1 UK, 2 JP, 3 KR

// An inclusive range of frame slots; first > last is empty.
struct SlotRange {
    int first = 0;
    int last = -1;

    constexpr bool empty() const { return first > last; }
    constexpr int count() const { return empty() ? 0 : last - first + 1; }
    constexpr bool contains(int slot) const { return slot >= first && slot <= last; }
};

constexpr SlotRange kNoSlots{};

// Visited key slots of one layout that get no report entry; `shown`: the
// picture still shows them.
struct UnsentKeys {
    std::array<SlotRange, 2> ranges{};
    bool shown = true;

    constexpr bool contains(int slot) const { return ranges[0].contains(slot) || ranges[1].contains(slot); }
};

// The picture also shows the colour of slot `atSlot` at `pictureSlot`, just
// before or just after atSlot itself.
struct PictureCopy {
    int16_t atSlot;
    int16_t pictureSlot;
    bool before;
};

struct PictureCopies {
    const PictureCopy *items = nullptr;
    int count = 0;
};

struct FrameLayout {
    int frameSlots = 0;                              // size of the colour frame
    std::array<SlotRange, kLayoutCount> sentKeys{};    // key slots a send visits
    std::array<SlotRange, kLayoutCount> paintedKeys{}; // key slots set_full_color paints
    std::array<UnsentKeys, kLayoutCount> unsentKeys{};
    std::array<PictureCopies, kLayoutCount> pictureCopies{};
    SlotRange insideExtra{};  // further LEDs of the key zone
    SlotRange edge{};         // the edge LEDs (outside zone)
    int noLedId = -1;         // a table answer meaning "no LED here"
    SlotRange furtherExtra{}; // a second group of further LEDs, sent after insideExtra
    // What set_full_color paints besides the layout's key slots: the further
    // groups as they are sent, or paintedExtra alone.
    bool extraPaintedAsSent = true;
    SlotRange paintedExtra{};
};

// One step of a send: the colour of `slot` goes out as an entry with ledId
// (none when ledId < 0) and to the picture at pictureSlot (none when < 0).
struct SendStep {
    int16_t slot;
    int16_t ledId;
    int16_t pictureSlot;
};
using SendPlan = std::vector<SendStep>;

// The plan of a whole frame for one device type and keyboard layout. A layout
// outside 0..3 visits no key slot. A slot a table does not list goes out with
// its own number as LED id.
SendPlan buildSendPlan(const FrameLayout &frame, int deviceType, int layout);

int entryCount(const SendPlan &plan);

} // namespace kv::commands
