/*
 * Plays the greeting script one frame per call. Each frame's colours go unchanged to the fan ring,
 * then are stretched to one colour per key-column group and written to every LED of that group.
 * The group lists are built once from a constant table and shared by all calls, so the play
 * position in State is the only thing that changes between frames.
 */
#include "lighting/effects/hello/hello_effect.h"

#include <initializer_list>

namespace kv::effects {
namespace {

// LED indices of the keyboard frame, column by column from the left; "a..b"
// runs are written out.
struct Group {
    std::initializer_list<int> leds;
    // The defaults make an empty run: the loop from -1 up to -2 never executes, so groups without
    // a run need only their list.
    int runFrom = -1;
    int runTo = -2;
};
const Group kGroups[kHelloGroups] = {
    {{0, 13, 27, 41, 54, 66, 67, 104, 105}, 141, 147},
    {{14, 28, 42, 55, 68, 148}},
    {{1, 15, 29, 43, 56, 149}},
    {{2, 16, 30, 44, 57, 150}},
    {{3, 17, 31, 45, 58, 69, 151}},
    {{4, 18, 32, 46, 59, 152}},
    {{19, 33, 47, 60, 153}},
    {{5, 20, 34, 48, 61, 154}},
    {{6, 21, 35, 49, 62, 155}},
    {{7, 22, 36, 50, 63, 70, 156}},
    {{8, 23, 37, 51, 64, 157}},
    {{9, 24, 38, 52, 158}},
    {{10, 25, 39, 71, 159}},
    {{11, 12, 26, 40, 53, 65, 72, 73}, 125, 137},
    {{74, 77, 80, 84, 161}},
    {{75, 78, 81, 83, 85, 162}},
    {{76, 79, 82, 86, 163}},
    {{106, 87, 91, 95, 98, 102, 164}},
    {{107, 88, 92, 96, 99, 165}},
    {{108, 89, 93, 97, 100, 103, 166}},
    {{109, 110, 90, 94, 101}, 167, 174},
};
// Group 13 ends with LED 160 after its run.
constexpr int kGroupWithTail = 13;
constexpr int kTailLed = 160;

// Entry 0..20 of the stretched frame, per channel: e[2j] = c[j], e[2j + 1]
// halfway from c[j] toward c[j + 1] (rounded toward c[j]). The keys show no
// entry past c[10].
int stretched(const HelloFrame &f, int entry, int channel)
{
    // Entry 19 blends c[9] and c[10], while entry 20 returns c[10] before the read of c[j + 1].
    // Halving the distance rather than the sum gives the rounding: 0 to 127 yields 63, 255 to 0
    // yields 128.
    const int j = entry / 2;
    const int a = f.colours[j][channel];
    if (entry % 2 == 0)
        return a;
    const int b = f.colours[j + 1][channel];
    const int d = (a < b ? b - a : a - b) / 2;
    return a < b ? a + d : a - d;
}

std::array<QVector<int>, kHelloGroups> buildGroups()
{
    std::array<QVector<int>, kHelloGroups> groups;
    for (int g = 0; g < kHelloGroups; ++g) {
        const Group &group = kGroups[g];
        groups[g] = QVector<int>(group.leds);
        for (int led = group.runFrom; led <= group.runTo; ++led)
            groups[g].append(led);
        // Group 13 thus holds its 8 listed LEDs, 125..137, then 160: 22 in all.
        if (g == kGroupWithTail)
            groups[g].append(kTailLed);
    }
    return groups;
}

const std::array<QVector<int>, kHelloGroups> &groups()
{
    static const std::array<QVector<int>, kHelloGroups> table = buildGroups();
    return table;
}

} // namespace

QVector<int> HelloEffect::group(int g) { return g >= 0 && g < kHelloGroups ? groups()[g] : QVector<int>{}; }

void HelloEffect::computeFrame(const Settings &s, State &st, const FrameInputs &, RandomSource &, LedFrame &out)
{
    const int n = s.frames.size();
    if (n == 0)
        return;
    // Checked before the read, so a negative position, or one kept from a longer script, restarts
    // at 0 instead of indexing outside the list.
    if (st.position >= n - 1 || st.position < 0)
        st.position = 0;
    const HelloFrame &frame = s.frames.at(st.position);
    // Zeroed first, so ring LEDs beyond the script's colours would stay dark; the ring must hold
    // at least kHelloColours entries.
    std::array<int, kFanRingLeds> r{}, g{}, b{};
    for (int k = 0; k < kHelloColours; ++k) {
        r[k] = frame.colours[k][0];
        g[k] = frame.colours[k][1];
        b[k] = frame.colours[k][2];
    }
    out.setFanFrame(r, g, b);
    for (int gi = 0; gi < kHelloGroups; ++gi) {
        const int cr = stretched(frame, gi, 0), cg = stretched(frame, gi, 1), cb = stretched(frame, gi, 2);
        for (int led : groups()[gi])
            out.add(led, cr, cg, cb);
    }
    ++st.position;
}

} // namespace kv::effects
