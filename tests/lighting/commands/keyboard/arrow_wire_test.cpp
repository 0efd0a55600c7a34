// The flow effect on the Tarsis command object: a key press through the
// object lights the key in its LED frame at once and starts the frame timer;
// the frames reach the wire and stop with the zone.
#include "common/tarsis_fixture.h"

#include "keys/tables/key_table_select.h"
#include "lighting/effects/arrow/light_arrow_cmd.h"

#include <QCoreApplication>

namespace kv::commands::test {
namespace {

namespace fx = kv::effects;
using fx::EffectZone;

class ArrowOnTarsis : public TarsisFixture {
protected:
    void SetUp() override
    {
        TarsisFixture::SetUp();
        connectWriter();
        cmd->test_init();
        arrow = static_cast<light_arrow_cmd *>(cmd->effect(fx::EffectKind::Arrow));
    }
    void tick()
    {
        arrow->zoneTick(EffectZone::Main);
        ASSERT_TRUE(arrow->compute()->wait(5000));
        QCoreApplication::processEvents();
    }
    // A key event of the Tarsis matrix on flow cell `position`.
    static bool keyEvent(int position, int &row, int &column)
    {
        const auto toCell = kv::keys::keyEventArrowLookup(1, 0);
        for (row = 0; row < 16; ++row) {
            for (column = 0; column < 16; ++column) {
                if (toCell(row * 16 + column) == position)
                    return true;
            }
        }
        return false;
    }

    light_arrow_cmd *arrow = nullptr;
};

TEST_F(ArrowOnTarsis, APressLightsTheKeyStartsTheTimerAndStopsWithTheKeyArea)
{
    ASSERT_NE(arrow, nullptr);
    int row = 0, column = 0;
    ASSERT_TRUE(keyEvent(12, row, column)); // F12, whose colour the side bar shows too
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Main, fx::ArrowLevels{0, 2, 4})));
    EXPECT_TRUE(cmd->effect_call(fx::effect_set(EffectZone::Main, fx::ArrowColour{0, 120, 0})));
    EXPECT_FALSE(cmd->frames().active());
    cmd->effect_call(kv::effects::effect_press(kv::effects::EffectKind::Arrow, kv::effects::EffectZone::Main, {row, column}));
    EXPECT_TRUE(cmd->frames().active());
    EXPECT_TRUE(arrow->zoneRunning(EffectZone::Main));
    const FrameSnapshot lit = cmd->frame_snapshot();
    for (int slot : {12, 133, 134, 135})
        EXPECT_EQ(lit.green(slot), 120) << slot;

    cmd->send_cmd_to_keyboard();
    int green = 0;
    for (const QByteArray &r : reports()) {
        for (int k = 1; k <= byteAt(r, 2); ++k)
            green += byteAt(r, 4 * k + 2) == 120 ? 1 : 0;
    }
    EXPECT_EQ(green, 4);

    tick();
    tick(); // the arrows leave the key: heads two keys away, the key at stage 8
    const FrameSnapshot moved = cmd->frame_snapshot();
    const auto toLed = kv::keys::arrowToKeyLookup(0);
    EXPECT_EQ(moved.green(toLed(0, 10)), 120);
    EXPECT_EQ(moved.green(toLed(0, 14)), 120);
    EXPECT_EQ(moved.green(toLed(0, 13)), 108);
    EXPECT_EQ(moved.green(12), 108);
    EXPECT_EQ(moved.green(133), 108);
    arrow->zoneTick(EffectZone::Main);
    cmd->inside_timer_stop();
    ASSERT_TRUE(arrow->compute()->wait(5000));
    QCoreApplication::processEvents();
    EXPECT_FALSE(arrow->zoneRunning(EffectZone::Main));
    EXPECT_EQ(cmd->refused_calls(), 0);
}

} // namespace
} // namespace kv::commands::test
