// The Sound Control drawings of the devices other than the keyboards: the
// desk, the headset stands, the mice, the pads and the bungee. One compute
// runs the frame for every device from its descriptor (LED count, the
// drawing of each sub-mode, its tables); the counters of the step, row and
// centre drawings persist from frame to frame.
#pragma once

#include "lighting/effects/music/music_compute.h"

#include <memory>

namespace kv::effects {

enum class MusicDrawing {
    None,
    StepCycle,   // every LED in one slot, the slot walking on each sounding frame
    CentreFill,  // LEDs lit up to the band's height, slot by position
    RowSpread,   // a bar spreading both ways from LED 12
    Flood,       // every LED in slot i mod 6, scaled by the band
    MouseBars,   // the mice's steps lit above their thresholds
    PadBar,      // each LED its slot, lit above the slot's threshold
    PadCentre,   // the same with the LEDs ordered from the centre
    DeskCycle,   // the desk in one slot scaled by the band, slot by slot
    DeskRegions, // four regions, each from its own band
    DeskBar,     // a bar from the middle of the front run outward
};

struct MusicBarStep;

struct MusicDeviceDescriptor {
    int type;
    int leds;
    MusicDrawing drawings[3]; // by sub-mode
    int spread = 0;           // LEDs on each side of LED 12 in the row spread
    const int *barSlots = nullptr;    // pad bar: the slot of each LED
    const int *centreSlots = nullptr; // pad centre
    const int *floodSlots = nullptr;  // flood: the slot of each LED (null: i mod 6)
    const MusicBarStep *mouseBars = nullptr;
};

// The descriptor of a device type, or null (the keyboards and types without
// Sound Control).
const MusicDeviceDescriptor *musicDeviceDescriptor(int type);

class DeviceMusicCompute : public MusicCompute {
public:
    explicit DeviceMusicCompute(const MusicDeviceDescriptor &device) : device_(device) {}
    void computeFrame(const MusicFrameInput &in, LedFrame &out) override;

    int step() const { return step_; }
    int row() const { return row_; }
    int centre() const { return centre_; }
    void setStep(int step) { step_ = step; }

private:
    const MusicDeviceDescriptor &device_;
    // Frame thread only.
    int step_ = 0;
    int row_ = -1;
    int centre_ = -1;
};

// The compute of a device type (the keyboards' included); null where it has
// none.
std::unique_ptr<MusicCompute> makeDeviceMusicCompute(int type);

} // namespace kv::effects
