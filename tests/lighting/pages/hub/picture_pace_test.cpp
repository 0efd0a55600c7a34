// The pace of the shown picture: a frame a person could tell apart from what
// the picture shows is painted at once; one that moves no colour by more than
// the unseen step waits for the next frame, never for two, and is painted on
// its own when no frame follows.
#include "hub_fakes.h"

#include "lighting/pages/picture_pace.h"

#include <QTest>

#include <vector>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

using PicturePaceTest = HubTest;

constexpr int kStep = PicturePace::kUnseenStep;

kv::effects::PictureFrame grey(std::initializer_list<int> numbers, int level)
{
    kv::effects::PictureFrame frame;
    for (int slot : numbers)
        frame.leds.push_back(kv::effects::PictureColour{slot, level, level, level});
    return frame;
}

TEST_F(PicturePaceTest, AFrameWaitsOnlyWhileNoColourMovesFurtherThanTheUnseenStepAndNeverForTwo)
{
    const struct {
        const char *what;
        std::vector<int> levels;  // slot 5's level in each frame, one after another
        std::vector<int> shown;   // what the picture shows after each
    } rows[] = {
        {"steps a person sees are each painted at once",
         {0, kStep + 1, 2 * kStep + 2, kStep + 1},
         {0, kStep + 1, 2 * kStep + 2, kStep + 1}},
        {"unseen steps: every other frame comes with the next",
         {100, 100 + kStep, 100 + 2 * kStep, 100 + 3 * kStep, 100 + 4 * kStep},
         {100, 100, 100 + 2 * kStep, 100 + 2 * kStep, 100 + 4 * kStep}},
        {"a frame alike the shown one waits, the next is painted",
         {40, 40, 40, 40},
         {40, 40, 40, 40}},
        {"a visible step right after a waiting frame",
         {200, 200 - kStep, 10},
         {200, 200, 10}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        hub.reset();
        make();
        std::vector<int> shown;
        for (int level : row.levels) {
            emit ports[1]->sand_to_keyboard_view_colors(grey({5}, level));
            shown.push_back(page(1)->lastSingle[1]);
        }
        EXPECT_EQ(shown, row.shown);
        // The waiting count: never a frame behind by more than one.
        int painted = 0;
        for (const auto &single : page(1)->singles)
            painted += single[0] == 5 ? 1 : 0;
        EXPECT_GE(painted, int(row.levels.size() + 1) / 2);
    }
}

TEST_F(PicturePaceTest, AWaitingFrameIsPaintedOnItsOwnWhenNoFrameFollows)
{
    make();
    emit ports[1]->sand_to_keyboard_view_colors(grey({5, 6}, 100));
    emit ports[1]->sand_to_keyboard_view_colors(grey({5, 6}, 100 + kStep));
    EXPECT_EQ(page(1)->lastSingle, (std::array<int, 4>{6, 100, 100, 100}));
    EXPECT_TRUE(QTest::qWaitFor([&] { return page(1)->lastSingle[1] == 100 + kStep; }, 20 * PicturePace::kWaitAtMostMs));
    EXPECT_EQ(page(1)->singles.size(), 4u);
    // Painted once: the next frame starts afresh.
    QTest::qWait(2 * PicturePace::kWaitAtMostMs);
    EXPECT_EQ(page(1)->singles.size(), 4u);
}

TEST_F(PicturePaceTest, AWaitingFramesSlotsTheNextFrameLeavesOutArePaintedWithIt)
{
    make();
    emit ports[1]->sand_to_keyboard_view_colors(grey({3, 4}, 50));
    emit ports[1]->sand_to_keyboard_view_colors(grey({3, 4}, 51));
    page(1)->singles.clear();
    emit ports[1]->sand_to_keyboard_view_colors(grey({3}, 52));
    EXPECT_EQ(page(1)->singles,
              (std::vector<std::array<int, 4>>{{3, 52, 52, 52}, {4, 51, 51, 51}}));
}

TEST_F(PicturePaceTest, AWaitingFrameOfAPictureNoLongerPaintedIsDropped)
{
    make();
    emit ports[1]->sand_to_keyboard_view_colors(grey({5}, 100));
    emit ports[1]->sand_to_keyboard_view_colors(grey({5}, 101));
    hub->relay().effect_applied_flag = false;
    QTest::qWait(3 * PicturePace::kWaitAtMostMs);
    EXPECT_EQ(page(1)->lastSingle[1], 100);
    // Painting again starts afresh: the first frame is painted at once.
    hub->relay().effect_applied_flag = true;
    emit ports[1]->sand_to_keyboard_view_colors(grey({5}, 101));
    EXPECT_EQ(page(1)->lastSingle[1], 101);
}

} // namespace
