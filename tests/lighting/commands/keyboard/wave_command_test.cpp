// The wave on the Tarsis keyboard: the picture's colour bar leaves its frames
// alone (what it shares with the spiral rainbow: stops_effects_test).
#include "tests/lighting/commands/common/stops_effects.h"

#include "lighting/effects/wave/light_wave_cmd.h"

namespace kv::commands::test {
namespace {

class TarsisWave : public TarsisStopsFixture {
protected:
    light_wave_cmd *wave() const { return static_cast<light_wave_cmd *>(cmd->effect(EffectKind::Wave)); }
};

TEST_F(TarsisWave, PictureColourBarLeavesTheFramesAlone)
{
    cmd->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main, kv::effects::WaveSettings{1, flatStops(200, 100, 50), 0, false, 4, 4}));
    cmd->effect_call(kv::effects::effect_start(kv::effects::EffectKind::Wave, kv::effects::EffectZone::Main));
    cmd->picture().set_color_select_btn_rgb_array(2, flatStops(9, 9, 9));
    EXPECT_EQ(wave()->compute()->settings().picture.r.value(0), 9);
    EXPECT_EQ(wave()->compute()->settings().gradient.r.value(0), 200);
    cmd->effect_call(kv::effects::effect_stop(kv::effects::EffectKind::Wave, kv::effects::EffectZone::Main));
}

} // namespace
} // namespace kv::commands::test
