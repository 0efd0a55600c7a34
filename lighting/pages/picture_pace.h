#pragma once
// The pace of the shown device picture. A device shows 25 frames a second and
// reports each frame's colours; painting every one of them costs the window
// as much as the picture's pixels, 25 times a second. A frame that moves no
// colour by more than a few levels from what the picture shows (a slow fade,
// a breath, a still effect) can wait for the next frame, which brings it
// along, so such effects are painted 12.5 times a second; a frame that moves
// any colour further (a flash, a wave passing a key) is painted at once, and
// a waiting frame never waits for a second one: the picture is at most one
// frame behind the device and never more than those few levels off. When no
// frame follows in time (the effect stopped), the waiting one is painted on
// its own.
//
// It keeps, for the picture it paces, each slot's colour as last painted and
// the slots reported since the last paint; the latest colours are the
// caller's.
//
// Threads: GUI thread only.
#include "lighting/effects/framework/effect_types.h"

#include <QRgb>
#include <QTimer>

#include <functional>
#include <vector>

namespace kv::pages {

class PicturePace {
public:
    // A frame whose every channel lies within this many levels of the colour
    // the picture shows for its slot may wait for the next frame.
    static constexpr int kUnseenStep = 16;
    // How long a waiting frame waits for the next: one and a half frame
    // periods, so a frame on time always comes first.
    static constexpr int kWaitAtMostMs = 60;
    // Slots at or past this name no picture widget; their colours are dropped.
    static constexpr int kSlots = 1024;

    // `due` is called when a waiting frame's time is up; it paints it (paint()).
    explicit PicturePace(std::function<void()> due);

    // A frame reported for the picture of `type`: its slots join what is to
    // be painted. True: paint now (paint()); false: the frame waits.
    bool arrive(int type, const kv::effects::PictureFrame &frame);
    // Hands `led` every slot reported since the last paint, in the order
    // they were reported; `led` paints the slot's latest colour and returns
    // it, which the pace takes as shown.
    void paint(const std::function<QRgb(int slot)> &led);
    // The type whose picture is paced (-1 before the first frame).
    int type() const { return m_type; }
    // Forgets the picture: the next frame is painted at once.
    void reset();

private:
    bool seen_apart(int slot, QRgb colour) const;

    std::function<void()> m_due;
    QTimer m_wait;
    int m_type = -1;
    bool m_waiting = false;
    std::vector<QRgb> m_painted;  // by slot; 0 (no alpha): never painted
    std::vector<bool> m_pending;  // by slot: reported since the last paint
    std::vector<int> m_order;      // those slots, in report order
};

} // namespace kv::pages
