// The pages' LED reset rows, and the hub's reset reaching the current page.
#include "hub_fakes.h"

#include "lighting/pages/led_reset_rows.h"

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

using R = ResetPanel;

// Only the first panelCount entries are copied, so unused slots past the count stay out of the
// comparisons. The order is kept, so the expected lists below pin the order of the panels as well
// as their membership.
QVector<ResetPanel> panels(const LedResetRow &row)
{
    return QVector<ResetPanel>(row.panels.begin(), row.panels.begin() + row.panelCount);
}

TEST(LedResetRows, RowsOfTheTable)
{
    const LedResetRow *z7 = led_reset_row(0);
    ASSERT_NE(z7, nullptr);
    EXPECT_EQ(z7->selector, ResetSelector::Combo);
    EXPECT_EQ(panels(*z7), (QVector<ResetPanel>{R::Static, R::Pulse, R::Wave, R::Gyrate, R::Spectrum, R::Reactive,
                                                R::Ripple, R::Rain, R::Marquee, R::Arrow, R::Music}));
    EXPECT_EQ(z7->waveDirection, 3);
    EXPECT_FALSE(z7->colourStep);
    EXPECT_TRUE(z7->musicDefaults);

    const LedResetRow *desk = led_reset_row(19);
    ASSERT_NE(desk, nullptr);
    EXPECT_EQ(panels(*desk),
              (QVector<ResetPanel>{R::Static, R::Pulse, R::Gyrate, R::Spectrum, R::Rain, R::Marquee}));
    EXPECT_FALSE(desk->musicDefaults);
    EXPECT_TRUE(desk->colourStep);

    // Only the Calder keyboard has edge panels and the popup; the wireless
    // mouse resets its combo box and its chosen id.
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13, 14, 16, 17, 18, 19, 20}) {
        ASSERT_NE(led_reset_row(type), nullptr) << type;
        EXPECT_FALSE(led_reset_row(type)->edgePanels) << type;
        // The music defaults must go with the Music panel: type 0 has both, type 19 has neither. A
        // row changed on one side only fails here.
        EXPECT_EQ(led_reset_row(type)->musicDefaults, led_reset_row(type)->resets(R::Music)) << type;
        if (type != 0)
            EXPECT_EQ(led_reset_row(type)->waveDirection, 0) << type;
    }
    EXPECT_TRUE(led_reset_row(12)->edgePanels);
    EXPECT_EQ(panels(*led_reset_row(12)).size(), 12);
    EXPECT_EQ(led_reset_row(14)->selector, ResetSelector::ComboThenChosenId);
    EXPECT_FALSE(led_reset_row(8)->resets(R::Music));
    // A type without a row gives null, so a caller has to test the pointer before reading a field.
    for (int type : {10, 11, 15, 21, -1})
        EXPECT_EQ(led_reset_row(type), nullptr) << type;
}

using LedResetHub = HubTest;

TEST_F(LedResetHub, ResetReachesTheCurrentPageOnly)
{
    make();
    hub->select_effect_view(19);
    // Clearing after the selection leaves just what the reset itself logs.
    log.clear();
    hub->set_led_reset();
    EXPECT_EQ(log.of("page"), QStringList{"19:set_led_reset()"});
    // Type 10 has no row, and page 19 is still the one last selected. The whole log is checked, so
    // neither that page nor anything else that logs may react.
    setCurrent(10);
    log.clear();
    hub->set_led_reset();
    EXPECT_TRUE(log.lines.isEmpty());
}

} // namespace
