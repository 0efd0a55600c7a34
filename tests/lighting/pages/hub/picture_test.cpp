// A picked colour previewed on the current picture by the running effect,
// and the customised colours painted by type and layout.
#include "hub_fakes.h"

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

class PictureTest : public HubTest {
protected:
    void SetUp() override
    {
        // The start type is set before the base set-up so that it is already in place when that
        // runs.
        startType = 12;
        HubTest::SetUp();
        setCurrent(12);
        make();
        hub->select_effect_view(12);
    }
};

TEST_F(PictureTest, PickedColourFollowsTheEffectTable)
{
    const struct {
        const char *what;
        int effect;
        int settingsId;  // the mode id whose settings hold the sub-mode
        int mode;
        // The calls are compared in order. Static blacks the edge and then colours the keys, while
        // the edge static blacks the keys and then colours the edge. An empty list means the page
        // gets no call.
        QStringList pageCalls;
        bool flagAfter;
        bool customPainted;
    } rows[] = {
        {"static mode 0", 0, 0, 0,
         {"outside_color(0,0,0,255)", "all_color(10,20,30,255)"}, false, false},
        {"static customised", 0, 0, 1,
         {"outside_color(0,0,0,255)", "can_touch(1)"}, false, false},
        {"pulse mode 2", 1, 1, 2, {"can_touch(1)", "outside_color(0,0,0,255)"}, false,
         true},
        {"pulse mode 1", 1, 1, 1, {}, true, false},
        {"edge static", 13, 13, 0,
         {"all_color(0,0,0,255)", "outside_color(10,20,30,255)"}, false, false},
        {"edge raindrop mode 1", 21, 21, 1, {"outside_color(10,20,30,255)"},
         true, false},
        {"wave", 3, 3, 0, {}, true, false},
        {"sound control", 11, 11, 0, {}, true, false},
        {"beyond the table", 26, 0, 0, {}, true, false},
    };
    for (const auto &row : rows) {
        // Earlier rows leave the flag false and the hub is shared by all rows, so it has to be
        // raised again each time.
        hub->relay().effect_applied_flag = true;
        hub->session().set_light_control_view_mode(12, row.effect);
        hub->session().effect_settings(12, row.settingsId).mode = row.mode;
        page(12)->singlePaints = 0;
        log.clear();
        // The picked colour comes back in the page calls with 255 added as a fourth value, as in
        // all_color(10,20,30,255).
        hub->session().set_mode_color(10, 20, 30);
        EXPECT_EQ(pageLog(12), row.pageCalls) << row.what;
        EXPECT_EQ(hub->relay().effect_applied_flag, row.flagAfter) << row.what;
        // Only whether anything was painted matters here; how many LEDs is checked by the range
        // test below.
        EXPECT_EQ(page(12)->singlePaints > 0, row.customPainted) << row.what;
    }
}

TEST_F(PictureTest, CustomisedViewPaintsTheRangesOfTypeAndLayout)
{
    const struct {
        int type;
        int layout;
        // Both ends of a range are included. Type 12 with layout 2 therefore paints 115 + 50 = 165
        // LEDs and leaves out 115 to 140.
        QVector<std::pair<int, int>> ranges;
    } rows[] = {
        {12, 2, {{0, 114}, {141, 190}}},
        {12, 0, {{0, 109}, {141, 190}}},
        {1, 1, {{0, 110}, {125, 135}, {141, 174}}},
        {5, 3, {{0, 113}}},
        {2, 0, {{0, 277}}},
        {18, 0, {{0, 19}}},
        {14, 0, {{0, 1}}},
    };
    for (const auto &row : rows) {
        // The layout is set before the page is selected and painted, since the same type has
        // different ranges by layout: type 12 ends its first range at 114 with layout 2 and at 109
        // with layout 0.
        session.set_layout(row.layout);
        setCurrent(row.type);
        hub->select_effect_view(row.type);
        ASSERT_NE(page(row.type), nullptr) << row.type;
        auto *rec = page(row.type);
        rec->singlePaints = 0;
        hub->relay().effect_applied_flag = true;
        // Every LED of the ranges, once, and nothing else.
        QVector<int> expected;
        for (auto [first, last] : row.ranges)
            for (int led = first; led <= last; ++led)
                expected << led;
        hub->session().set_customized_keyboard_view();
        EXPECT_EQ(rec->singlePaints, expected.size()) << row.type << " layout " << row.layout;
        // The last LED painted must be the end of the last range, 190 for type 12.
        EXPECT_EQ(rec->lastSingle[0], expected.last()) << row.type;

        rec->singlePaints = 0;
        // With the flag down the same call must paint nothing, so the customised view depends on
        // it as well.
        hub->relay().effect_applied_flag = false;
        hub->session().set_customized_keyboard_view();
        EXPECT_EQ(rec->singlePaints, 0) << row.type;
    }
    session.set_layout(0);
}

} // namespace
