/*
 * Computes the wave's frames by giving each LED group one gradient entry, chosen from the group
 * number and a running offset kept in the state. Both computeFrame methods add nothing and leave
 * the offset alone when the direction is outside 0 to 3 or the gradient is too short. Otherwise
 * they paint group by group and then advance the offset, so successive calls slide the colours.
 * The key and edge versions wrap differently.
 */
#include "lighting/effects/wave/wave_effect.h"

#include "lighting/effects/framework/effect_log.h"

#include <algorithm>

namespace kv::effects {
namespace {

// Every emitted channel: v x b x 20 / 100.
int scaled(int brightness, int value) { return (value * brightness * 20) / 100; }

bool complete(const GradientTable &g)
{
    return g.r.size() >= kWaveEntries && g.g.size() >= kWaveEntries && g.b.size() >= kWaveEntries;
}

void paintGroup(const GradientTable &t, const QVector<int> &group, int brightness, int entry, LedFrame &out)
{
    // Multiplying before dividing keeps the precision: 255 at brightness 2 gives 255 * 2 * 20 /
    // 100 = 102.
    const int r = scaled(brightness, t.r.at(entry));
    const int g = scaled(brightness, t.g.at(entry));
    const int b = scaled(brightness, t.b.at(entry));
    for (int led : group)
        out.add(led, r, g, b);
}

// Directions 0 and 3 move the colours toward group 0.
bool towardGroupZero(int direction) { return direction == 0 || direction == 3; }

// Distance of ring LED k from LED 8 around a ring of twelve.
constexpr int kRingDistance[kFanRingLeds] = {4, 5, 6, 5, 4, 3, 2, 1, 0, 1, 2, 3};

} // namespace

// Three dark steps precede the gradient. At offset 0, LED 8 (distance 0) falls before entry 0 and
// stays dark, while LED 2 (distance 6) shows entry 3.
void WaveEffect::fanRing(const GradientTable &t, int brightness, int offset, LedFrame &out)
{
    auto padded = [&t](const QVector<int> &channel, int i) {
        const int k = i - 3;
        return k >= 0 && k < kWaveEntries && i < kWavePaddedEntries ? channel.at(k) : 0;
    };
    std::array<int, kFanRingLeds> r{}, g{}, b{};
    for (int k = 0; k < kFanRingLeds; ++k) {
        const int i = offset + kRingDistance[k];
        r[k] = scaled(brightness, padded(t.r, i));
        g[k] = scaled(brightness, padded(t.g, i));
        b[k] = scaled(brightness, padded(t.b, i));
    }
    out.setFanFrame(r, g, b);
}

void WaveEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &, LedFrame &out)
{
    if (s.direction < 0 || s.direction > 3 || !complete(s.gradient))
        return;
    const bool toward = towardGroupZero(s.direction);
    const int groups = std::min<int>(s.groups.size(), kWaveGroupCount);
    for (int g = 0; g < groups; ++g) {
        // Used groups come first, so the first empty one ends the painting.
        if (toward && s.groups.at(g).isEmpty())
            break;
        paintGroup(s.gradient, s.groups.at(g), s.brightness, (g + st.offset) % kWaveRingEntries, out);
    }
    // One way runs through 0 to 20, the other down to 1 and then 21, which the modulo above maps
    // to 0.
    if (toward)
        st.offset = st.offset + 1 >= kWaveRingEntries ? 0 : st.offset + 1;
    else
        st.offset = st.offset - 1 <= 0 ? kWaveRingEntries : st.offset - 1;
    // Uses the offset already advanced for the next frame.
    if (in.syncAnyActive)
        fanRing(s.gradient, s.brightness, st.offset, out);
}

void WaveEdgeEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &, LedFrame &out)
{
    if (s.direction < 0 || s.direction > 3 || !complete(s.gradient))
        return;
    const int groups = std::min<int>(s.direction < 2 ? kWaveGroupCount : 8, s.groups.size());
    const bool toward = towardGroupZero(s.direction);
    for (int g = 0; g < groups; ++g) {
        if (st.offset > 20)
            st.offset = 0;
        int x;
        // Sums above 21 wrap by 20, so 21 still reads the last entry and 22 becomes 2; going the
        // other way, -1 becomes 19.
        if (toward) {
            const int sum = st.offset + g;
            x = sum <= 21 ? sum : sum - 20;
        } else {
            const int d = st.offset - g;
            x = d >= 0 ? d : d + 20;
        }
        for (int led : s.groups.at(g))
            qCDebug(lcEffectFrames) << "edge wave LED" << led;
        paintGroup(s.gradient, s.groups.at(g), s.brightness, x, out);
    }
    ++st.offset;
}

} // namespace kv::effects
