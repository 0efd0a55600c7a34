// The frame computer of one device kind's music compute. Between frames it
// holds the sub-mode, the device's colours and whether the Tarsis twins are
// added; a frame copies them under the lock, reads one analyser reading
// (the analyser is made on the first frame, so an idle compute does no audio
// work) and lets the device's compute draw.
#pragma once

#include "lighting/effects/framework/frame_computer.h"
#include "lighting/effects/music/music_compute.h"

#include <memory>

namespace kv::effects {

class light_music_frame_compute : public FrameComputerBase {
    Q_OBJECT
public:
    light_music_frame_compute(std::unique_ptr<MusicCompute> compute, MusicLevelSourceMaker levels,
                              bool relaysFanLevels, QObject *parent = nullptr);
    ~light_music_frame_compute() override;

    void set_music_color(int mode, const ColourSet &colours);
    // The type-0 compute stores the flag and nothing reads it.
    void set_mode_music(int flag);
    void setTarsisTwins(bool on);

    int mode() const;
    int musicFlag() const;
    bool hasColours() const;

protected:
    void produceFrame(const FrameInputs &inputs, LedFrame &out) override;

private:
    std::unique_ptr<MusicCompute> compute_;
    MusicLevelSourceMaker makeLevels_;
    std::unique_ptr<MusicLevelSource> levels_; // frame thread only
    const bool relaysFanLevels_;
    // Guarded by mutex_.
    int mode_ = 0;
    int flag_ = 0;
    bool hasColours_ = false;
    bool twins_ = false;
    ColourSet colours_;
};

// Appends the twin LEDs of the Tarsis keyboard after each LED that has them.
void addTarsisTwins(LedFrame &frame);

} // namespace kv::effects
