/*
 * Computes the LED writes of one music step and hands them back as a list; the one thing it
 * changes for the caller is the cycle index, in mode 0. Levels are read through level(), which
 * bounds them, and then fill all positions with one colour, draw four bars or walk a table of 100
 * steps. The list holds dark writes as well as lit ones, and their order counts where an LED
 * occurs twice.
 */
#include "lighting/commands/desk_music.h"

#include <algorithm>

namespace kv::commands {

namespace {

constexpr int kPositions = 278;

int level(const QVector<int> &levels, int index)
{
    return index < levels.size() ? std::clamp(levels[index], 0, 100) : 0;
}

class Painter {
public:
    Painter(QVector<kv::effects::LedColour> &out, const std::array<int, 3> &colour) : m_out(out), m_colour(colour) {}
    void lit(int led) { m_out.append({led, m_colour[0], m_colour[1], m_colour[2]}); }
    void off(int led) { m_out.append({led, 0, 0, 0}); }
    void set(int led, bool on) { on ? lit(led) : off(led); }

private:
    // Both members are references, so a painter must not outlive the list or the colour it was
    // given.
    QVector<kv::effects::LedColour> &m_out;
    const std::array<int, 3> &m_colour;
};

// A bar growing both ways: for j below the level LEDs down - j/2 and
// up + j/2 lit, then from the level on, below end, the same two off.
void pairBar(Painter &p, int level, int down, int up, int end)
{
    // With level 40, down 90, up 91 and end 100, LEDs 90 to 71 and 91 to 110 are lit, then 70 to
    // 41 and 111 to 140 go off.
    for (int j = 0; j < level; j += 2) {
        p.lit(down - j / 2);
        p.lit(up + j / 2);
    }
    // With level 41 the last lit j is 40 and the first dark j is 41; both halve to 20, so that
    // pair is written twice and ends up off.
    for (int j = level; j < end; j += 2) {
        p.off(down - j / 2);
        p.off(up + j / 2);
    }
}

// The bars of mode 1. j runs in steps of 2 from its start; the switched-off
// part starts at the level itself, so an odd level uses odd j.
void bars(const int a[4], const DeskMusicColours &colours, QVector<kv::effects::LedColour> &out)
{
    {
        Painter p(out, colours[0]);
        p.lit(0);
        if (a[0] < 20) {
            p.set(1, a[0] >= 10);
            for (int led = 2; led <= 41; ++led)
                p.off(led);
        } else {
            p.lit(1);
            // j = 20 is LED 2 and j = 98 is LED 41. Level 60 lights LEDs 2 to 21 and switches off
            // 22 to 41.
            for (int j = 20; j < a[0]; j += 2)
                p.lit(j / 2 - 8);
            for (int j = a[0]; j < 100; j += 2)
                p.off(j / 2 - 8);
        }
    }
    {
        Painter p(out, colours[1]);
        pairBar(p, a[1], 90, 91, 100);
    }
    if (a[2] >= 20) {
        Painter p(out, colours[2]);
        // This bar runs downwards, from LED 179 at j = 20 to LED 140 at j = 98.
        for (int j = 20; j < a[2]; j += 2)
            p.lit(189 - j / 2);
        for (int j = a[2]; j < 100; j += 2)
            p.off(189 - j / 2);
    }
    {
        Painter p(out, colours[3]);
        pairBar(p, a[3], 229, 228, 99);
    }
}

// The LEDs of step i of mode 2.
void stepLeds(int i, bool on, Painter &p)
{
    // Two arms spread from the middle, two LEDs each per step: step 0 takes 229, 230, 228 and 227,
    // step 23 takes 275, 276, 182 and 181.
    if (i <= 23) {
        for (int led : {229 + 2 * i, 230 + 2 * i, 228 - 2 * i, 227 - 2 * i})
            p.set(led, on);
    } else if (i == 24) {
        // The rising arm reaches the last position, 277, and goes on at LED 0.
        for (int led : {277, 0, 180, 179})
            p.set(led, on);
    } else if (i <= 39) {
        for (int led : {2 * i - 49, 2 * i - 48, 228 - 2 * i, 227 - 2 * i})
            p.set(led, on);
    } else {
        p.set(i - 24, on);
        p.set(188 - i, on);
    }
}

} // namespace

QVector<kv::effects::LedColour> deskMusicStep(int mode, const QVector<int> &levels, const DeskMusicColours &colours,
                                              int &cycle)
{
    QVector<kv::effects::LedColour> out;
    switch (mode) {
    case 0: {
        const int l = level(levels, 5);
        if (l == 0)
            break;
        // The caller owns the index, and a value outside 0..5 would read past the six colours.
        const int c = std::clamp(cycle, 0, 5);
        const auto &colour = colours[static_cast<size_t>(c)];
        out.reserve(kPositions);
        // Integer scaling rounds down: 255 at level 50 gives 127.
        for (int led = 0; led < kPositions; ++led)
            out.append({led, colour[0] * l / 100, colour[1] * l / 100, colour[2] * l / 100});
        cycle = (c + 1) % 6;
        break;
    }
    case 1: {
        const int a[4] = {level(levels, 0), level(levels, 1), level(levels, 2), level(levels, 3)};
        if (std::find(std::begin(a), std::end(a), 0) != std::end(a))
            break;
        bars(a, colours, out);
        break;
    }
    case 2: {
        const int n = level(levels, 4);
        if (n == 0)
            break;
        Painter p(out, colours[0]);
        for (int i = 0; i < 100; ++i)
            stepLeds(i, i < n, p);
        break;
    }
    default:
        break;
    }
    return out;
}

} // namespace kv::commands
