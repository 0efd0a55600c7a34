// The external colour frame: eleven broadcast columns widened to 23 and
// painted through the layout's wave map; nothing is sent.
#include "common/tarsis_fixture.h"

#include "lighting/commands/wave_columns.h"
#include "lighting/commands/wave_map_columns.h"

using namespace kv::commands;
using namespace kv::commands::test;

namespace {

// Column c paints slots 8c and 8c + 1 (and one slot outside the frame); remembers the map ids it was given.
class FakeWaveMap : public WaveColumnMap {
public:
    explicit FakeWaveMap(QVector<int> *ids) : ids_(ids) {}
    void set_wave_map(int mapId) override { ids_->append(mapId); }
    QVector<int> map_group(int column) const override { return {8 * column, 8 * column + 1, 500}; }

private:
    QVector<int> *ids_;
};

} // namespace

TEST(WaveColumns, ElevenColumnsWidenToTwentyThreeWithHalfwayValues)
{
    const auto out = expandWaveColumns({0, 100, 50, 51, 0, 0, 0, 0, 0, 0, 200});
    EXPECT_EQ(out[0], 0);
    EXPECT_EQ(out[1], 50);   // 0 toward 100
    EXPECT_EQ(out[2], 100);
    EXPECT_EQ(out[3], 75);   // 100 toward 50
    EXPECT_EQ(out[4], 50);
    EXPECT_EQ(out[5], 50);   // 50 toward 51: d = 0
    EXPECT_EQ(out[6], 51);
    EXPECT_EQ(out[7], 26);   // 51 toward 0: 51 - 25
    EXPECT_EQ(out[19], 100); // 0 toward 200
    EXPECT_EQ(out[20], 200);
    EXPECT_EQ(out[21], 200);
    EXPECT_EQ(out[22], 100); // input 0 toward input 10

    const auto shortInput = expandWaveColumns({40});
    EXPECT_EQ(shortInput[0], 40);
    EXPECT_EQ(shortInput[1], 20);
    EXPECT_EQ(shortInput[22], 20);
}

TEST_F(TarsisFixture, BroadcastFramePaintsTheWaveGroupsOfTheModel)
{
    connectWriter();
    session.set_layout(0);
    handContext(*cmd, session);
    cmd->broadcast().mode_wave_left({1, 2}, {3}, {5});  // the model's own map: map 100's groups
    const auto own = cmd->frame_snapshot();
    for (int slot : {0, 13, 27, 41, 54, 66, 67, 104, 105}) // column 0 = input 0
        EXPECT_EQ(own.red(slot), 1) << slot;
    EXPECT_EQ(own.red(14), 1);   // column 1: halfway from 1 toward 2
    EXPECT_EQ(own.red(1), 2);    // column 2 = input 1
    EXPECT_EQ(own.green(1), 0);  // input 1 of green is missing: 0
    EXPECT_EQ(own.red(109), 0);  // column 20 = input 10, missing
    EXPECT_EQ(own.red(111), 0);  // in no group

    EXPECT_TRUE(reports().isEmpty());
}

TEST_F(TarsisFixture, BroadcastFramePaintsTheMapsColumnsOfTheLayoutAndSendsNothing)
{
    connectWriter();
    QVector<int> ids;
    cmd->broadcast().set_wave_column_map(std::make_unique<FakeWaveMap>(&ids));
    session.set_layout(2);
    handContext(*cmd, session);
    QVector<int> red(11), green(11), blue(11);
    for (int j = 0; j < 11; ++j) {
        red[j] = 20 * j;
        green[j] = 7;
        blue[j] = 200 - 20 * j;
    }
    cmd->broadcast().mode_wave_left(red, green, blue);
    EXPECT_EQ(ids, QVector<int>{120});
    const auto f = cmd->frame_snapshot();
    EXPECT_EQ(f.red(0), 0);
    EXPECT_EQ(f.red(8), 10);     // column 1: halfway between 0 and 20
    EXPECT_EQ(f.red(161), 200);  // column 20 = input 10
    EXPECT_EQ(f.blue(161), 0);
    EXPECT_EQ(f.green(9), 7);
    EXPECT_EQ(f.red(2), 0);      // not in any group
    EXPECT_TRUE(reports().isEmpty());
}

// A wired mouse's external frame: map 600 or 1300 in every layout, 21 columns.
TEST(WaveColumns, WiredMiceColumnsAreTheirWaveGroups)
{
    WaveMapColumns map;
    EXPECT_EQ(map.painted_columns(), kPaintedColumns);
    map.set_wave_map(600 + 10 * 3);
    EXPECT_EQ(map.map_group(7), (QVector<int>{15, 14, 13, 12, 11}));
    EXPECT_TRUE(map.map_group(8).isEmpty());
    map.set_wave_map(1300);
    EXPECT_EQ(map.map_group(3), (QVector<int>{25, 26, 12}));
    map.set_wave_map(540); // no table: the mouse's groups stay
    EXPECT_EQ(map.map_group(0).size(), 10);
}
