#include "lighting/effects/maps/shared_leds.h"

#include "core/device_models.h"
#include "lighting/effects/framework/effect_types.h"

#include <array>
#include <iterator>

namespace kv::effects {
namespace {

constexpr int kAnyLayout = -1;

struct Row {
    int deviceType;
    int layout; // kAnyLayout: every layout
    SharedLed led;
};

// Z7 (type 0): its table gives the LEDs behind slots 160, 159, 158, 135, 134,
// 145, 104, 105, 157 and 156 also to the slots 136..140, 175, 177..180 of its
// own numbering, which it sends too. Tarsis (type 1), UK: the upper part of
// Enter (slot 40) has no LED of its own and goes out as LED 40, the LED of
// the 0 key (slot 23).
constexpr Row kRows[] = {
    {0, kAnyLayout, {136, 160}}, {0, kAnyLayout, {137, 159}}, {0, kAnyLayout, {138, 158}},
    {0, kAnyLayout, {139, 135}}, {0, kAnyLayout, {140, 134}}, {0, kAnyLayout, {175, 145}},
    {0, kAnyLayout, {177, 104}}, {0, kAnyLayout, {178, 105}}, {0, kAnyLayout, {179, 157}},
    {0, kAnyLayout, {180, 156}},
    {1, 1, {40, 23}},
};

constexpr bool keySlotsAreNoSharedSlots()
{
    for (const Row &a : kRows) {
        for (const Row &b : kRows) {
            if (a.deviceType == b.deviceType && a.led.keySlot == b.led.slot)
                return false;
        }
    }
    return true;
}
static_assert(keySlotsAreNoSharedSlots(), "a key slot is itself a shared slot");

} // namespace

QVector<SharedLed> sharedLedSlots(int deviceType, int layout)
{
    QVector<SharedLed> out;
    if (layout < 0 || layout > 3)
        return out;
    const int mapsType = kv_catalogue::led_maps_of(deviceType);
    for (const Row &row : kRows) {
        if (row.deviceType == mapsType && (row.layout == kAnyLayout || row.layout == layout))
            out.append(row.led);
    }
    return out;
}

void placeSharedLeds(QVector<QVector<int>> &groups, int deviceType, int layout)
{
    for (const SharedLed &shared : sharedLedSlots(deviceType, layout)) {
        for (QVector<int> &group : groups) {
            group.removeAll(shared.slot);
            const int at = group.indexOf(shared.keySlot);
            if (at >= 0)
                group.insert(at + 1, shared.slot);
        }
    }
}

void paintSharedLeds(LedFrame &out, int deviceType, int layout)
{
    for (const SharedLed &shared : sharedLedSlots(deviceType, layout)) {
        for (int i = out.leds.size() - 1; i >= 0; --i) {
            const LedColour c = out.leds.at(i);
            if (c.led == shared.keySlot) {
                out.add(shared.slot, c.r, c.g, c.b);
                break;
            }
        }
    }
}

} // namespace kv::effects
