/*
 * Looks the temperature up in a colour table and lets the shown colour chase the entry found, so a
 * jump in temperature becomes a fade. The colour in the state is the only memory between frames.
 */
#include "lighting/effects/cpu/cpu_effect.h"

#include <algorithm>

namespace kv::effects {
namespace {

constexpr int kCoolest = 41;
// 41 °C and below, then one row per degree up to 70 °C and above.
constexpr CpuEffect::Colour kTargets[] = {
    {0, 0, 255},   {0, 42, 255},  {0, 85, 255},  {0, 127, 255}, {0, 170, 255}, {0, 212, 255}, // 41..46
    {0, 255, 255}, {0, 255, 212}, {0, 255, 170}, {0, 255, 127}, {0, 255, 85},  {0, 255, 42},  // 47..52
    {0, 255, 0},   {42, 255, 0},  {85, 255, 0},  {127, 255, 0}, {170, 255, 0}, {212, 255, 0}, // 53..58
    {255, 255, 0}, {255, 212, 0}, {255, 170, 0}, {255, 127, 0}, {255, 85, 0},  {255, 42, 0},  // 59..64
    {255, 0, 0},   {255, 0, 85},  {255, 0, 127}, {255, 0, 170}, {255, 0, 212}, {255, 0, 255}, // 65..70
};
constexpr int kRows = static_cast<int>(std::size(kTargets));

int stepToward(int value, int target) { return value < target ? value + 1 : value > target ? value - 1 : value; }

} // namespace

CpuEffect::Colour CpuEffect::target(int celsius)
{
    // 53 gives index 12, pure green; 30 gives -11, clamped to row 0; 95 gives 54, clamped to row
    // 29.
    return kTargets[std::clamp(celsius - kCoolest, 0, kRows - 1)];
}

void CpuEffect::computeFrame(const Settings &s, State &st, const FrameInputs &in, RandomSource &, LedFrame &out)
{
    const Colour goal = target(in.cpuTemperature);
    // Channels move independently: with a steady goal, blue to red takes 255 frames through mixed
    // purples, not through the table's green.
    for (int c = 0; c < 3; ++c)
        st.colour[c] = stepToward(st.colour[c], goal[c]);
    const auto [r, g, b] = st.colour;
    for (int i = 0; i < s.count; ++i)
        out.add(i, r, g, b);
    if (in.syncAnyActive)
        out.setFan(r, g, b);
}

} // namespace kv::effects
