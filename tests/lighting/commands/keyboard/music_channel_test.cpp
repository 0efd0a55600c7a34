// Sound Control through the family's channel: the command object builds the
// music controller, its calls reach it, and the family's stop ends it.
#include "common/tarsis_fixture.h"

#include "lighting/effects/music/light_music_cmd.h"

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

// Takes Sound Control from typed calls to its controller and ends it through the family's stop.
// The controller works for the type in the device context, so SetUp() sets the shown type before
// handContext() passes the session's state to the command object. TearDown() puts the shown type
// back to 0 before the base fixture is taken down.
class MusicChannel : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        connectWriter();
        cmd->test_init();
        session.set_shown_type(cmd->device_type());
        handContext(*cmd, session);
    }
    void TearDown() override
    {
        session.set_shown_type(0);
        TarsisFixture::TearDown();
    }
    light_music_cmd *music() const
    {
        return static_cast<light_music_cmd *>(cmd->effect(fx::EffectKind::Music));
    }
};

TEST_F(MusicChannel, ColoursStartAndTheFamilyStop)
{
    ASSERT_NE(music(), nullptr);
    fx::ColourSet set;
    set.r.fill(5);
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Main, fx::MusicSync{true})));
    EXPECT_TRUE(cmd->effect_call(fx::effect_colours(EffectZone::Main, fx::MusicColours{2, set})));
    // The colours are recorded under the shown type, so the computer for that type holds mode 2.
    EXPECT_EQ(music()->recorded_type(), cmd->device_type());
    EXPECT_EQ(music()->compute(cmd->device_type())->mode(), 2);
    EXPECT_TRUE(cmd->effect_call(fx::effect_start(fx::EffectKind::Music, EffectZone::Main)));
    EXPECT_TRUE(music()->zoneRunning(EffectZone::Main));
    EXPECT_EQ(music()->zoneTimer(EffectZone::Main)->interval(), 50);
    // No effect_stop() is sent: the family's stop must reach the music zone by itself.
    cmd->all_timer_stop();
    EXPECT_FALSE(music()->zoneRunning(EffectZone::Main));
    EXPECT_EQ(cmd->refused_calls(), 0);
}

} // namespace
} // namespace kv::commands::test
