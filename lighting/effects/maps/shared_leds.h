// Frame slots that go out under the LED id another slot of the same frame
// sends, and come later in the frame: a keyboard keeps the later entry, so
// such a slot must carry the colour of the key its LED belongs to. Every
// effect that paints by groups places it where that key stands.
#pragma once

#include <QVector>

namespace kv::effects {

struct LedFrame;

struct SharedLed {
    int slot;    // the slot that sends another slot's LED id
    int keySlot; // the slot whose key the LED belongs to
};

// The shared slots of a device type's key-zone frame in a keyboard layout
// (0..3), filed under the type its model row names for its LED maps; none for
// other devices, layouts or the edge zones.
QVector<SharedLed> sharedLedSlots(int deviceType, int layout);

// Puts every shared slot in exactly the groups of its key slot (after the
// key slot, in group order), out of any other group. Groups that only held
// shared slots stay, empty, where they were.
void placeSharedLeds(QVector<QVector<int>> &groups, int deviceType, int layout);

// For the drawings that name their LEDs one by one: gives every shared slot
// the last colour the frame gave its key slot, after everything else (a
// frame that leaves the key slot alone leaves the shared slot alone too).
void paintSharedLeds(LedFrame &out, int deviceType, int layout);

} // namespace kv::effects
