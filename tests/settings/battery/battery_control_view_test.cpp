// The wireless mouse's power page offscreen: the battery segments by level,
// the power-saving switch and APPLY, the mouse's reported sleep step and the
// battery poll.
#include "settings/battery/battery_control_view.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The tests compare whole style sheet strings, so these must match the page's own text character
// for character, spacing included.
const QString kGreen = QStringLiteral("background-color:rgba(0,255,0,100%)");
const QString kGrey = QStringLiteral("background-color:rgba(159,160,160,100%)");
const QString kYellow = QStringLiteral("background-color:yellow");
const QString kOrange = QStringLiteral("background-color:orange");
const QString kRed = QStringLiteral("background-color:red");

// The styles in index order. As the level falls segment 0 turns grey first, and segment 3 is the
// last to keep a colour.
QStringList segments(const battery_control_view &page)
{
    QStringList s;
    for (int k = 0; k < 4; ++k)
        s << page.segment(k)->styleSheet();
    return s;
}

TEST(BatteryPage, SegmentsFollowTheLevel)
{
    // Both ends of each band: 76 to 100 lights four segments green, 51 to 75 three yellow, 26 to
    // 50 two orange, 0 to 25 one red. So 76 is still all green, while 75 already greys segment 0.
    const struct {
        int percent;
        QStringList styles;
    } cases[] = {
        {100, {kGreen, kGreen, kGreen, kGreen}},    {76, {kGreen, kGreen, kGreen, kGreen}},
        {75, {kGrey, kYellow, kYellow, kYellow}},   {51, {kGrey, kYellow, kYellow, kYellow}},
        {50, {kGrey, kGrey, kOrange, kOrange}},     {26, {kGrey, kGrey, kOrange, kOrange}},
        {25, {kGrey, kGrey, kGrey, kRed}},          {0, {kGrey, kGrey, kGrey, kRed}},
    };
    // One page serves all the cases, so each level must also overwrite the styles left by the one
    // before. It starts as if at 100%, before any level is set.
    battery_control_view page;
    EXPECT_EQ(segments(page), (QStringList{kGreen, kGreen, kGreen, kGreen}));
    EXPECT_EQ(page.batteryText()->text(), QStringLiteral("100%"));
    for (const auto &c : cases) {
        page.setBatteryValue(c.percent);
        EXPECT_EQ(segments(page), c.styles) << c.percent;
        EXPECT_EQ(page.batteryText()->text(), QString::number(c.percent) + '%');
    }
    // Outside 0..100 only the text changes.
    for (int percent : {101, -1}) {
        // The last level in range was 0, so its three grey and one red must still stand. Were 101
        // taken as a high level, the segments would turn green here.
        page.setBatteryValue(percent);
        EXPECT_EQ(page.batteryText()->text(), QString::number(percent) + '%');
        EXPECT_EQ(segments(page), (QStringList{kGrey, kGrey, kGrey, kRed})) << percent;
    }
}

TEST(BatteryPage, PowerSavingSwitchAndApply)
{
    battery_control_view page;
    // isVisible is true only when the parents are shown too, so the mask checks below need the
    // page on screen.
    page.show();
    QSignalSpy spy(&page, &battery_control_view::emitApplyValue);
    page.powerSlider()->setValue(2);
    page.sleepSlider()->setValue(3);
    // The first click turns sleeping off and brings up the mask; the second, after APPLY, takes
    // both back.
    QTest::mouseClick(page.noSleepButton(), Qt::LeftButton);
    EXPECT_TRUE(page.mask()->isVisible());
    EXPECT_TRUE(page.noSleepButton()->isChecked());
    QTest::mouseClick(page.applyButton(), Qt::LeftButton);
    QTest::mouseClick(page.noSleepButton(), Qt::LeftButton);
    EXPECT_FALSE(page.mask()->isVisible());
    QTest::mouseClick(page.applyButton(), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 2);
    // The first argument is the sleep step, the second the power slider's value. With no sleep
    // chosen, 6 is sent in place of the slider's 3. After switching back, 3 is sent again, so the
    // slider's choice survived under the mask.
    EXPECT_EQ(spy.at(0), (QVariantList{6, 2}));
    EXPECT_EQ(spy.at(1), (QVariantList{3, 2}));
}

TEST(BatteryPage, ReportedNoSleepStep)
{
    battery_control_view page;
    page.show();
    // 6 is the same no-sleep step that APPLY sends. Reported by the mouse, it checks the button
    // and shows the mask, while the slider stands at 5.
    page.setSleepValue(6);
    EXPECT_EQ(page.sleepSlider()->value(), 5);
    EXPECT_TRUE(page.mask()->isVisible());
    EXPECT_TRUE(page.noSleepButton()->isChecked());
    // A slider change under the mask does not turn the sleep step back on.
    page.setSleepValue(2);
    EXPECT_TRUE(page.mask()->isVisible());
    QSignalSpy spy(&page, &battery_control_view::emitApplyValue);
    // Called directly instead of through the button. It must still send 6, not the 2 set under the
    // mask.
    page.onApply();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toInt(), 6);
}

TEST(BatteryPage, PollAsksAtOnceThenEveryMinute)
{
    battery_control_view page;
    QSignalSpy spy(&page, &battery_control_view::emitgetBatteryValue);
    // A new page does not poll until it is started.
    EXPECT_FALSE(page.pollTimer()->isActive());
    page.Timer_update_start();
    // No event loop has run since the start, so this first request came from the call itself and
    // not from a timer tick.
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(page.pollTimer()->isActive());
    EXPECT_EQ(page.pollTimer()->interval(), 60000);
    // disconnect returns true only if the connection existed, which proves that the timer drives
    // update() without waiting a minute for it.
    EXPECT_TRUE(QObject::disconnect(page.pollTimer(), &QTimer::timeout, &page, &battery_control_view::update));
    page.update();  // the tick
    EXPECT_EQ(spy.count(), 2);
    page.Timer_update_stop();
    EXPECT_FALSE(page.pollTimer()->isActive());
}

} // namespace
