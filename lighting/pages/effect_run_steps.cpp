// The own steps of the apply path's runs (effect_runs.h): what the static and
// the pulse do besides their set call, on the effect session's operations.
#include "lighting/pages/effect_runs.h"

#include "lighting/pages/effect_session.h"

#include "core/device_traits.h"

namespace kv::pages::run_steps {

namespace {

struct Scaled {
    int r, g, b;
};
// Returns a dimmed copy, each channel scaled on its own by the same level. The stored colour keeps
// its full value, so applying twice does not dim it twice.
Scaled scaled(int r, int g, int b, int bir)
{
    return {scale_by_level(r, bir), scale_by_level(g, bir), scale_by_level(b, bir)};
}

// LEDs first..last of the customised colours in one colour.
struct PresetRange {
    int first, last;
    int r, g, b;
};
// Both ends of a range count: {1, 115} paints 115 LEDs. LEDs that lie in no range, such as
// 116..124 here, keep the customised colour they already had.
constexpr PresetRange kKeyboardPreset[] = {{0, 0, 0, 255, 0}, {1, 115, 0, 255, 200}, {125, 135, 255, 32, 140}};
constexpr PresetRange kMousePreset[] = {{0, 3, 255, 0, 20}, {4, 11, 0, 255, 50}, {12, 17, 255, 0, 20}};

template <std::size_t N>
void paint(kv::effects::LedColours &c, const PresetRange (&ranges)[N])
{
    for (const PresetRange &p : ranges) {
        // The size test cuts a range short at the type's LED count, so a type with fewer LEDs
        // takes just the part it has.
        for (int i = p.first; i <= p.last && i < c.size(); ++i) {
            c.r[i] = p.r;
            c.g[i] = p.g;
            c.b[i] = p.b;
        }
    }
}

} // namespace

void static_colour(RunStep &step)
{
    effect_session &session = step.session;
    const EffectRecord &s = step.stored;
    const Scaled c = scaled(s.r, s.g, s.b, s.bir);
    if (step.cmd) {
        if (types::kMice.has(step.type))
            step.cmd->call(dev::RegionColour{session.mouse_region, c.r, c.g, c.b});
        else
            step.cmd->set_full_static_color(c.r, c.g, c.b);
    }
    session.relay().keyboard_view_light_change_all_color(step.type, c.r, c.g, c.b, 255);
    // A keyboard's fans follow its static colour.
    session.light_control_static_fan_color(step.type);
    if (types::kSyncMasters.has(step.type) && step.cmd)
        step.cmd->call(dev::FanLink{});
}

void static_edge_colour(RunStep &step)
{
    const LightColour colour = step.session.colour_of(step.type);
    const Scaled c = scaled(colour.r, colour.g, colour.b, step.stored.bir);
    if (step.cmd)
        step.cmd->set_full_outside_color(c.r, c.g, c.b);
    // The device call above needs only the command object; the picture's edge is coloured only for
    // the edge types, and only when the session has a page for them.
    if (types::kEdge.has(step.type)) {
        if (light_effect_page *page = step.session.effect_view(step.type))
            page->keyboard_view_light_change_outside_color(c.r, c.g, c.b, 255);
    }
}

void pulse_preset(RunStep &step)
{
    const kv_catalogue::DeviceTraits *traits = kv_catalogue::device_traits(step.type);
    const kv_catalogue::Skin skin = traits ? traits->skin : kv_catalogue::Skin::None;
    if (skin == kv_catalogue::Skin::None)
        return;
    kv::effects::LedColours &c = step.session.customized_colours(step.type);
    if (skin == kv_catalogue::Skin::SorraKeyboard)
        paint(c, kKeyboardPreset);
    else
        paint(c, kMousePreset);
    // The step runs in stored mode 3. Setting the mode to the run's customised mode, 2 by
    // kStepColours, makes the customised colours go out after it; a type without a skin has
    // returned above and keeps mode 3.
    step.stored.mode = step.run.customised.mode;
    step.savesColours = false;
}

} // namespace kv::pages::run_steps
