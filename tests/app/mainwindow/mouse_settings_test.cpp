// The main window with the mouse settings pages on a recording lighting page:
// the performance page's APPLY reaches the page, the mouse's stage switch and
// the wireless mouse's reports reach the pages, the battery page polls when shown.
#include "quelmar_fixture.h"

#include "app/main_menu.h"
#include "settings/battery/battery_control_view.h"
#include "settings/performance/performance_view.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace mainwindow_test;

namespace {

// Both pages must exist from the start, in the same place and hidden, so that a view change only
// has to show one of them.
TEST_F(QuelmarTest, MouseSettingsPagesAreCreatedHidden)
{
    Quelmar &w = start();
    // The casts give the two page types a common pointer type, which the braced list needs.
    for (QWidget *page : {static_cast<QWidget *>(w.device_settings()->performance_page()), static_cast<QWidget *>(w.device_settings()->battery_page())}) {
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->geometry(), QRect(230, 140, 940, 630));
        EXPECT_TRUE(page->isHidden());
    }
}

TEST_F(QuelmarTest, PerformanceApplyReachesTheLightingPage)
{
    Quelmar &w = start();
    // Drops the calls made during start, so the comparison holds only what APPLY sends.
    light->take();
    QTest::mouseClick(w.device_settings()->performance_page()->applyButton(), Qt::LeftButton);
    // Nothing was edited, so these are the page's initial values. Each of the six steps from 800
    // to 16000 appears twice in a row.
    EXPECT_EQ(light->take(), QStringList{QStringLiteral("mouse_performanceView_function(800,800,1600,1600,3200,3200,"
                                                        "6400,6400,12000,12000,16000,16000,0,0,8,5,0)")});
}

TEST_F(QuelmarTest, MouseReportsReachThePages)
{
    Quelmar &w = start();
    // The third argument carries the stage. The second report has -1 there, so the stage stays at
    // 2 and the 3 beside it is not taken for one.
    emit light->return_ProfileDPICallBack_light(6, -1, 2);
    EXPECT_EQ(w.device_settings()->performance_page()->currentStage(), 2);
    emit light->return_ProfileDPICallBack_light(6, 3, -1);
    EXPECT_EQ(w.device_settings()->performance_page()->currentStage(), 2);

    emit light->Return_BatteryValue(40);
    EXPECT_EQ(w.device_settings()->battery_page()->batteryText()->text(), QStringLiteral("40%"));
    // The sleep value 6 selects the no-sleep button.
    emit light->Return_GetSleepTime(6);
    EXPECT_TRUE(w.device_settings()->battery_page()->noSleepButton()->isChecked());
    emit light->Return_GetBatteryLow(2);
    EXPECT_EQ(w.device_settings()->battery_page()->powerStep(), 2);

    light->take();
    QTest::mouseClick(w.device_settings()->battery_page()->applyButton(), Qt::LeftButton);
    // APPLY sends back the two values just reported, 6 and 2, which shows that the reports changed
    // the page's state and not only its look.
    EXPECT_EQ(light->take(), QStringList{QStringLiteral("mouse_set_sleep_mode(6,2)")});
}

TEST_F(QuelmarTest, ShowingTheBatteryPageAsksForTheLevel)
{
    Quelmar &w = start();
    light->take();
    w.main_menu_quel_change_view(main_menu::kBattery);
    EXPECT_FALSE(w.device_settings()->battery_page()->isHidden());
    EXPECT_TRUE(w.device_settings()->performance_page()->isHidden());
    // Showing the page asks for the level exactly once, before any other call.
    EXPECT_EQ(light->take(), QStringList{QStringLiteral("mouse_get_battery_value()")});
    // Switching to the other settings page must hide the battery page, so the two are never shown
    // together in the same place.
    w.main_menu_quel_change_view(main_menu::kPerformance);
    EXPECT_TRUE(w.device_settings()->battery_page()->isHidden());
    EXPECT_FALSE(w.device_settings()->performance_page()->isHidden());
}

} // namespace
