// The send plan from layout data alone: the Tarsis plans, and layouts of the
// family's other keyboards written as plain data (skipped key slots shown or
// hidden, picture copies before or after a slot, a "no LED" table answer).
#include "lighting/commands/frame_layout.h"
#include "lighting/commands/light_control_cmd_tarsis.h"

#include <gtest/gtest.h>

using namespace kv::commands;

namespace {

// A send plan is a list of steps built from a layout description, in which one step may send a
// slot's colour to an LED, show it in the picture, or do both. The tests count the steps that are
// sent and, separately, follow the order of those that are shown. Small layouts written by hand
// isolate one rule each, so no device or frame is needed.
QVector<int> pictureOrder(const SendPlan &plan)
{
    QVector<int> out;
    for (const SendStep &s : plan)
        if (s.pictureSlot >= 0)
            out.append(s.pictureSlot);
    return out;
}

// Returns the first match, which matters where a picture slot occurs twice, once as a copy and
// once for itself. The pointer is valid only as long as the plan lives.
const SendStep *stepForPicture(const SendPlan &plan, int pictureSlot)
{
    for (const SendStep &s : plan)
        if (s.pictureSlot == pictureSlot)
            return &s;
    return nullptr;
}

// Each row names the slot whose colour is used, the picture slot that repeats it, and whether the
// copy comes before the slot's own step.
constexpr PictureCopy kGtUsCopies[] = {{0, 104, false}, {0, 105, false}, {111, 112, false}};
constexpr PictureCopy kCalderUkCopies[] = {{54, 40, true}};

} // namespace

TEST(SendPlan, TarsisPlansHaveTheEntryCountsOfEachLayout)
{
    const FrameLayout &frame = tarsisDescriptor().command.frame;
    const int expected[] = {156, 158, 160, 158};
    for (int layout = 0; layout < 4; ++layout)
        EXPECT_EQ(entryCount(buildSendPlan(frame, 1, layout)), expected[layout]) << layout;
    // Layout -1 has no keys, which leaves 11 side bar and 34 edge entries.
    EXPECT_EQ(entryCount(buildSendPlan(frame, 1, -1)), 45);
}

TEST(SendPlan, SkippedShownSlotsAndCopiesAfterASlotReachOnlyThePicture)
{
    FrameLayout gt{};
    gt.frameSlots = 120;
    gt.sentKeys[0] = {0, 112};
    gt.unsentKeys[0] = UnsentKeys{{{{104, 107}, kNoSlots}}, true};
    gt.pictureCopies[0] = {kGtUsCopies, 3};
    const SendPlan plan = buildSendPlan(gt, 5, 0);
    // Slots 0..112 make 113, less the four unsent ones 104..107. The copies add steps but no
    // entries.
    EXPECT_EQ(entryCount(plan), 109);
    const QVector<int> picture = pictureOrder(plan);
    ASSERT_GE(picture.size(), 3);
    EXPECT_EQ(picture.mid(0, 3), (QVector<int>{0, 104, 105}));
    EXPECT_EQ(stepForPicture(plan, 105)->slot, 0);
    EXPECT_EQ(picture.count(104), 2);  // the copy of slot 0, and slot 104 itself
    // Slot 111 comes before slot 112, so the first step found for picture slot 112 is the copy.
    EXPECT_EQ(stepForPicture(plan, 112)->slot, 111);
}

TEST(SendPlan, HiddenSkippedSlotsAreNeitherSentNorShown)
{
    FrameLayout gt{};
    gt.frameSlots = 120;
    gt.sentKeys[2] = {0, 116};
    gt.unsentKeys[2] = UnsentKeys{{{{41, 41}, {109, 112}}}, false};
    const SendPlan plan = buildSendPlan(gt, 5, 2);
    EXPECT_EQ(entryCount(plan), 112);
    EXPECT_EQ(stepForPicture(plan, 41), nullptr);
    EXPECT_EQ(stepForPicture(plan, 110), nullptr);
    // 117 slots less 41 and 109..112 leaves 112. The plan has no further steps, so hidden slots
    // leave no trace in it.
    EXPECT_EQ(plan.size(), 112u);
}

TEST(SendPlan, CopyBeforeASlotAndNoLedAnswersOfAnEdgeKeyboard)
{
    FrameLayout calder{};
    calder.frameSlots = 191;
    calder.sentKeys[1] = {0, 113};
    calder.sentKeys[3] = {0, 111};
    calder.pictureCopies[1] = {kCalderUkCopies, 1};
    calder.edge = {141, 190};
    calder.noLedId = 999;

    const SendPlan uk = buildSendPlan(calder, 12, 1);
    const QVector<int> picture = pictureOrder(uk);
    const int at54 = picture.indexOf(54);
    ASSERT_GT(at54, 0);
    EXPECT_EQ(picture[at54 - 1], 40);
    // Each step of this plan is shown, so a position in the picture order is also a position in
    // the plan.
    EXPECT_EQ(uk[static_cast<size_t>(at54 - 1) + 1].slot, 54);

    const SendPlan kr = buildSendPlan(calder, 12, 3);
    // Keys 0..111 give 112 entries and the edge 141..190 gives 50. The first edge step therefore
    // stands at index 112.
    EXPECT_EQ(entryCount(kr), 162);
    for (const SendStep &s : kr)
        EXPECT_NE(s.ledId, 999);
    // The edge goes out with the US table's ids: 141 -> 115, 190 -> 116.
    EXPECT_EQ(kr[112].ledId, 115);
    EXPECT_EQ(kr.back().ledId, 116);
}

TEST(SendPlan, RangesReachingPastTheFrameAreCutAtItsEnd)
{
    FrameLayout small{};
    small.frameSlots = 20;
    small.sentKeys[0] = {-3, 15};
    small.edge = {18, 40};
    const SendPlan plan = buildSendPlan(small, 3, 0);
    // -3..15 is cut to 0..15, which is 16 slots, and 18..40 to 18..19, which is two more.
    ASSERT_EQ(plan.size(), 18u);
    for (const SendStep &s : plan) {
        EXPECT_GE(s.slot, 0);
        EXPECT_LT(s.slot, 20);
    }
}
