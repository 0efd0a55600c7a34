/*
 * Turns stored Sound Control settings and one level reading into a frame of LED colours. The
 * setters store values under the mutex, and produceFrame copies them under the same mutex, then
 * works on its copy without holding it. Drawing itself is left to the MusicCompute passed in; this
 * code adds the fan levels before it and the twin LEDs after it.
 */
#include "lighting/effects/music/light_music_compute.h"

#include <QMutexLocker>

namespace kv::effects {

namespace {

struct Twins {
    int led;
    int copies[3];
    int count;
};

// LEDs of the Tarsis keyboard that show the colour of another one.
constexpr Twins kTarsisTwins[] = {
    {0, {104, 105}, 2},  {12, {133, 134, 135}, 3}, {26, {132, 131}, 2}, {40, {130, 129}, 2},
    {53, {128, 127}, 2}, {73, {126, 125}, 2},      {109, {110}, 1},
};

} // namespace

void addTarsisTwins(LedFrame &frame)
{
    QVector<LedColour> leds;
    // 14 is the sum of the copies in the table (2+3+2+2+2+2+1), enough when no LED occurs twice in
    // the frame.
    leds.reserve(frame.leds.size() + 14);
    // Building a new list puts the copies directly behind their source: LED 12 is followed by 133,
    // 134 and 135 in its colour.
    for (const LedColour &c : frame.leds) {
        leds.append(c);
        for (const Twins &t : kTarsisTwins) {
            if (t.led != c.led)
                continue;
            for (int i = 0; i < t.count; ++i)
                leds.append(LedColour{t.copies[i], c.r, c.g, c.b});
        }
    }
    frame.leds = std::move(leds);
}

light_music_frame_compute::light_music_frame_compute(std::unique_ptr<MusicCompute> compute,
                                                     MusicLevelSourceMaker levels, bool relaysFanLevels,
                                                     QObject *parent)
    : FrameComputerBase(parent), compute_(std::move(compute)), makeLevels_(std::move(levels)),
      relaysFanLevels_(relaysFanLevels)
{
}

// The wait belongs in this destructor: compute_ and levels_ are destroyed once its body ends, and
// a frame still using them must be over by then.
light_music_frame_compute::~light_music_frame_compute() { wait(); }

void light_music_frame_compute::set_music_color(int mode, const ColourSet &colours)
{
    QMutexLocker lock(&mutex_);
    mode_ = mode;
    colours_ = colours;
    hasColours_ = true;
}

void light_music_frame_compute::set_mode_music(int flag)
{
    QMutexLocker lock(&mutex_);
    flag_ = flag;
}

void light_music_frame_compute::setTarsisTwins(bool on)
{
    QMutexLocker lock(&mutex_);
    twins_ = on;
}

int light_music_frame_compute::mode() const
{
    QMutexLocker lock(&mutex_);
    return mode_;
}

int light_music_frame_compute::musicFlag() const
{
    QMutexLocker lock(&mutex_);
    return flag_;
}

bool light_music_frame_compute::hasColours() const
{
    QMutexLocker lock(&mutex_);
    return hasColours_;
}

void light_music_frame_compute::produceFrame(const FrameInputs &inputs, LedFrame &out)
{
    MusicFrameInput in;
    bool twins = false;
    {
        QMutexLocker lock(&mutex_);
        // A compute without colours draws nothing.
        if (!hasColours_ || !compute_)
            return;
        in.mode = mode_;
        in.colours = colours_;
        twins = twins_;
    }
    in.inputs = inputs;
    // Asked before the analyser is made or read, so in.levels is still all zero here and a refused
    // frame leaves out untouched.
    if (!compute_->draws(in))
        return;
    if (!levels_ && makeLevels_)
        levels_ = makeLevels_();
    if (levels_)
        in.levels = levels_->levels();
    if (relaysFanLevels_ && inputs.syncAnyActive) {
        out.hasMusicLevels = true;
        out.musicMode = in.mode;
        out.musicLevels = QVector<int>(in.levels.begin(), in.levels.end());
    }
    compute_->computeFrame(in, out);
    // Runs last, since it copies colours the compute has already put into the frame.
    if (twins)
        addTarsisTwins(out);
}

} // namespace kv::effects
