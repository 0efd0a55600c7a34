/*
 * Builds the greeting script as a flat list of frames, each holding one colour per ring position.
 * Small helpers make single frames, and buildScript appends them scene by scene, so the order of
 * its statements is the order of the show. There is no timing here: a colour lasts longer only
 * because its frame is appended again.
 */
#include "lighting/effects/hello/hello_kv.h"

#include "lighting/effects/framework/effect_log.h"

using kv::effects::HelloFrame;
using kv::effects::kHelloColours;

namespace {

using Colour = std::array<int, 3>;

// Neighbours, including last to first, differ in one channel by 127 or 128, so the wheel closes
// without a jump.
constexpr Colour kWheel[kHelloColours] = {
    {0, 127, 255}, {0, 255, 255}, {0, 255, 127}, {0, 255, 0},   {127, 255, 0}, {255, 255, 0},
    {255, 127, 0}, {255, 0, 0},   {255, 0, 127}, {255, 0, 255}, {127, 0, 255}, {0, 0, 255},
};

HelloFrame all(int r, int g, int b)
{
    HelloFrame f;
    f.colours.fill({r, g, b});
    return f;
}
HelloFrame grey(int v) { return all(v, v, v); }
HelloFrame blank() { return HelloFrame{}; }
HelloFrame wheel()
{
    HelloFrame f;
    for (int k = 0; k < kHelloColours; ++k)
        f.colours[k] = kWheel[k];
    return f;
}
void set(HelloFrame &f, int led, const Colour &c)
{
    // Dropping outside positions lets the comet slide in and out: at k = 0 only the head lands, at
    // k = 13 only the faintest tail, on 11.
    if (led >= 0 && led < kHelloColours)
        f.colours[led] = c;
}

// All LEDs from `from` (counting by `step` while below `limit`) and back
// down from `limit` while above 0.
void fade(QVector<HelloFrame> &out, int step, int limit)
{
    // The peak appears once and the closing 0 is left out, so repeated fades join without a
    // doubled black frame. Step 85 to 255 gives 0, 85, 170, 255, 170, 85. The step must be
    // positive or the loop never ends.
    for (int v = 0; v < limit; v += step)
        out.append(grey(v));
    for (int v = limit; v > 0; v -= step)
        out.append(grey(v));
}

QVector<HelloFrame> buildScript()
{
    QVector<HelloFrame> out;
    fade(out, 19, 247); // white fade
    for (int i = 0; i < 2; ++i)
        fade(out, 36, 252);
    for (int i = 0; i < 3; ++i)
        fade(out, 85, 255);
    for (int k = 0; k < 14; ++k) { // red comet
        HelloFrame f;
        set(f, k, {255, 0, 0});
        set(f, k - 1, {76, 0, 0});
        set(f, k - 2, {25, 0, 0});
        out.append(f);
    }
    for (int k = 0; k < kHelloColours; ++k) { // crossing
        HelloFrame f;
        if (k == 0 || k == 5) {
            set(f, k, {255, 127, 127});
        } else {
            set(f, k, {255, 0, 0});
            set(f, 11 - k, {255, 255, 255});
        }
        out.append(f);
    }
    auto walk = [&out](int k) {
        HelloFrame f;
        set(f, k, kWheel[k]);
        out.append(f);
        out.append(blank());
    };
    for (int k = 0; k < kHelloColours; ++k)
        walk(k);
    for (int k = kHelloColours - 1; k >= 0; --k)
        walk(k);
    out << blank() << blank() << blank();
    out << wheel() << wheel() << blank() << blank() << blank() << wheel() << wheel() << blank() << blank();
    for (int i = 0; i < 4; ++i)
        out << all(255, 0, 0);
    out << blank() << blank();
    for (int i = 0; i < 4; ++i)
        out << all(255, 255, 255);
    for (int s = 0; s < 24; ++s) { // turning wheel: the odd colours
        HelloFrame f;
        for (int k = 0; k < kHelloColours; ++k) {
            // Each step moves the pattern one position down, so 24 steps make two full turns; with
            // every frame doubled that is 48 frames.
            const int p = (s + k) % kHelloColours;
            if (p % 2 == 1)
                f.colours[k] = kWheel[p];
        }
        out << f << f;
    }
    return out;
}

} // namespace

HelloKV::HelloKV(QObject *parent) : QObject(parent)
{
    // The script is built on first construction only; later objects are assigned the same 216
    // frames.
    static const QVector<HelloFrame> script = buildScript();
    userScriptList = script;
    qCDebug(lcEffects) << "First===userScriptList.count():" << userScriptList.count();
}
