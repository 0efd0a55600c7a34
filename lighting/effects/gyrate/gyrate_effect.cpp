#include "lighting/effects/gyrate/gyrate_effect.h"

#include <algorithm>

namespace kv::effects {
namespace {

int wrap(int e) { return ((e % kGyrateEntries) + kGyrateEntries) % kGyrateEntries; }

// A key or edge channel: (b x G x 20) / 100.
int keyChannel(int brightness, int value) { return (brightness * value * 20) / 100; }

// Paints group i with entry entryOf(i); a gradient that is not complete (no
// set before the start) paints nothing.
template <class EntryOf>
void paintGroups(const GradientTable &g, const GyrateGroups &groups, int brightness, EntryOf entryOf, LedFrame &out)
{
    if (g.r.size() < kGyrateEntries || g.g.size() < kGyrateEntries || g.b.size() < kGyrateEntries)
        return;
    const int n = std::min<int>(groups.size(), kGyrateGroupCount);
    for (int i = 0; i < n; ++i) {
        const int e = entryOf(i);
        const int r = keyChannel(brightness, g.r.at(e));
        const int gr = keyChannel(brightness, g.g.at(e));
        const int b = keyChannel(brightness, g.b.at(e));
        for (int led : groups.at(i))
            out.add(led, r, gr, b);
    }
}

// The fan ring shows the 12 entries from the offset at (b + 2) / 4 of their
// value, clamped to what a channel carries; from offset 22 on it keeps the
// previous frame's colours.
void fanFrame(const GradientTable &g, int brightness, int offset, GyrateFan &fan, LedFrame &out)
{
    if (g.r.size() < kGyrateEntries || g.g.size() < kGyrateEntries || g.b.size() < kGyrateEntries)
        return;
    if (offset < kGyrateEntries - 1) {
        auto channel = [brightness](int v) { return std::clamp(((brightness + 2) * v * 25) / 100, 0, 255); };
        for (int k = 0; k < kFanRingLeds; ++k) {
            int e = offset + k;
            if (e > kGyrateEntries - 1)
                e -= kGyrateEntries;
            fan.r[k] = channel(g.r.at(e));
            fan.g[k] = channel(g.g.at(e));
            fan.b[k] = channel(g.b.at(e));
        }
    }
    out.setFanFrame(fan.r, fan.g, fan.b);
}

} // namespace

void GyrateEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &, LedFrame &out)
{
    if (s.direction == 0) {
        const int o = st.offset;
        paintGroups(s.gradient, s.groups, s.brightness, [o](int i) { return wrap(i + o); }, out);
        st.offset = st.offset + 1 >= kGyrateEntries ? 0 : st.offset + 1;
        if (in.syncAnyActive)
            fanFrame(s.gradient, s.brightness, st.offset, st.fan, out);
    } else if (s.direction == 1) {
        if (st.offset > kGyrateEntries - 1)
            st.offset = 0;
        const int o = st.offset;
        paintGroups(s.gradient, s.groups, s.brightness, [o](int i) { return wrap(o - i); }, out);
        if (in.syncAnyActive)
            fanFrame(s.gradient, s.brightness, st.offset, st.fan, out);
        ++st.offset;
    }
}

void GyrateEdgeEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &, LedFrame &out)
{
    if (s.direction != 0 && s.direction != 1)
        return;
    if (st.offset > kGyrateEntries - 1)
        st.offset = 0;
    const int o = st.offset;
    // The edge runs the other way round: its groups count clockwise.
    if (s.direction == 0)
        paintGroups(s.gradient, s.groups, s.brightness, [o](int i) { return wrap(o - i); }, out);
    else
        paintGroups(s.gradient, s.groups, s.brightness, [o](int i) { return wrap(i + o); }, out);
    ++st.offset;
}

} // namespace kv::effects
