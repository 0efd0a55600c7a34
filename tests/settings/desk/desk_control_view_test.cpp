// The desk height page offscreen: held move buttons with the repeat timer's
// slot driven directly, the apply rules as a table, the limit fields'
// validator and focus-out rule, and the reported limits.
#include "settings/desk_control_view.h"
#include "tests/support/layout/layout_check.h"


#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// The fixture hands one session to the page and puts a spy on each signal the tests read, so a
// test acts on the widgets and then looks at three places: the signals, the field texts and the
// limit flags in the session. Reports from the desk are played by calling getUpLimit, getDownLimit
// and setNowHeight directly. The page remembers the last limits it was told or applied, so the
// order of reports, typing and clicks inside a test matters. The layout tests build their own
// page, because they need a styled parent or an untouched page.
class DeskPage : public ::testing::Test {
protected:
    // The window's session the page is handed.
    kv::Session session;
    // Members are built in declaration order: the session has to exist before the page receives
    // it, and the page before the spies connect to it.
    DeskControlView view{session};
    QSignalSpy up{&view, &DeskControlView::emitMoveUp};
    QSignalSpy down{&view, &DeskControlView::emitMoveDown};
    QSignalSpy stop{&view, &DeskControlView::emitMoveStop};
    QSignalSpy apply{&view, &DeskControlView::emitApply};
};

TEST_F(DeskPage, HeldButtonsStepEveryTimeoutAndEndWithAStop)
{
    struct Case {
        const char *name;
        QPushButton *button;
        QTimer *timer;
        QSignalSpy *steps;
        QSignalSpy *other;
        // The slot is held as a member pointer so the test can fire a timeout itself instead of
        // waiting 400 ms for the event loop.
        void (DeskControlView::*tick)();
    };
    const Case cases[] = {
        {"up", view.move_up_button(), view.up_timer(), &up, &down, &DeskControlView::updateUP},
        {"down", view.move_down_button(), view.down_timer(), &down, &up, &DeskControlView::updateDown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Let go before the first timeout: only the stop.
        QTest::mousePress(c.button, Qt::LeftButton);
        EXPECT_TRUE(c.button->isChecked());
        EXPECT_TRUE(c.timer->isActive());
        EXPECT_EQ(c.timer->interval(), 400);
        // The press only starts the timer; the first step comes with the first timeout, so a short
        // tap moves nothing.
        EXPECT_EQ(c.steps->count(), 0);
        EXPECT_EQ(stop.count(), 0);
        QTest::mouseRelease(c.button, Qt::LeftButton);
        EXPECT_FALSE(c.button->isChecked());
        EXPECT_FALSE(c.timer->isActive());
        EXPECT_EQ(c.steps->count(), 0);
        EXPECT_EQ(stop.count(), 1);

        // Two timeouts, then the release.
        QTest::mousePress(c.button, Qt::LeftButton);
        (view.*c.tick)();
        (view.*c.tick)();
        QTest::mouseRelease(c.button, Qt::LeftButton);
        EXPECT_EQ(c.steps->count(), 2);
        // One stop is from the short tap above and one from this release.
        EXPECT_EQ(stop.count(), 2);
        EXPECT_EQ(c.other->count(), 0);
        // The down case counts the up spy as its other signal and shares the stop spy, so
        // leftovers from the up case would fail it.
        c.steps->clear();
        stop.clear();
    }
}

TEST_F(DeskPage, ApplyKeepsTheDeskWithinItsRangeAndFlagsChangedLimits)
{
    // The rows run on one page and build on each other: row two sends no report and so finds the
    // limits 110 and 70 that row one applied, which leaves both flags false. In row one the typed
    // 120 and 65 are brought to 110 and 70. A target of 300 falls to the upper limit 105, and 50
    // rises to the lower limit 75. An empty target emits 75 but the field stays empty. In the last
    // row the lower limit 100 lies above the upper 90, so it drops to 70.
    struct Case {
        int reportedUp, reportedLow;  // -1: no new report
        QString target, upper, lower;
        int emitted[3];
        QString shownTarget, shownUpper, shownLower;
        bool flags;
    };
    const Case cases[] = {
        {120, 72, "90", "120", "65", {90, 110, 70}, "90", "110", "70", true},
        {-1, -1, "90", "110", "70", {90, 110, 70}, "90", "110", "70", false},
        {105, 75, "300", "105", "75", {105, 105, 75}, "105", "105", "75", false},
        {105, 75, "50", "105", "75", {75, 105, 75}, "75", "105", "75", false},
        {105, 75, "", "105", "75", {75, 105, 75}, "", "105", "75", false},
        {0, 0, "90", "90", "100", {90, 90, 70}, "90", "90", "70", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.target.toStdString() << "/" << c.upper.toStdString() << "/"
                                        << c.lower.toStdString());
        if (c.reportedUp >= 0) {
            view.getUpLimit(c.reportedUp);
            view.getDownLimit(c.reportedLow);
        }
        // QLineEdit::setText does not consult the validator, so values such as 120 that typing
        // would refuse still reach the apply rules.
        view.target_field()->setText(c.target);
        view.upper_field()->setText(c.upper);
        view.lower_field()->setText(c.lower);
        apply.clear();
        QTest::mouseClick(view.apply_button(), Qt::LeftButton);
        // An assertion that stops the test, since the lines below index the first emission.
        ASSERT_EQ(apply.count(), 1);
        EXPECT_EQ(apply[0][0].toInt(), c.emitted[0]);
        EXPECT_EQ(apply[0][1].toInt(), c.emitted[1]);
        EXPECT_EQ(apply[0][2].toInt(), c.emitted[2]);
        EXPECT_EQ(view.target_field()->text(), c.shownTarget);
        EXPECT_EQ(view.upper_field()->text(), c.shownUpper);
        EXPECT_EQ(view.lower_field()->text(), c.shownLower);
        // The flags are read through the fixture's session, so this also shows that the page
        // writes to the state it was handed.
        EXPECT_EQ(session.shared().deskUpLimitChanged.load(), c.flags);
        EXPECT_EQ(session.shared().deskDownLimitChanged.load(), c.flags);
    }
}

TEST_F(DeskPage, OnlyANewLimitReportRewritesItsField)
{
    view.getUpLimit(105);
    view.getDownLimit(75);
    EXPECT_EQ(view.upper_field()->text(), "105");
    view.upper_field()->setText("9");  // the user is typing
    view.lower_field()->setText("8");
    // The same numbers reported again must not overwrite a half-typed entry; the changed 100 and
    // 72 below do replace it.
    view.getUpLimit(105);
    view.getDownLimit(75);
    EXPECT_EQ(view.upper_field()->text(), "9");
    EXPECT_EQ(view.lower_field()->text(), "8");
    view.getUpLimit(100);
    view.getDownLimit(72);
    EXPECT_EQ(view.upper_field()->text(), "100");
    EXPECT_EQ(view.lower_field()->text(), "72");

    // A limit just applied is the last one: the desk's echo leaves the field.
    view.upper_field()->setText("95");
    QTest::mouseClick(view.apply_button(), Qt::LeftButton);
    view.upper_field()->setText("9");
    // Applying made 95 the last known limit, so this report counts as a repeat and the typed 9
    // stays.
    view.getUpLimit(95);
    EXPECT_EQ(view.upper_field()->text(), "9");

    view.setNowHeight(88);
    EXPECT_EQ(view.height_label()->text(), "88");
}

TEST_F(DeskPage, LimitFieldsRefuseNumbersAboveTheTopWhileTyping)
{
    for (QLineEdit *field : {view.upper_field(), view.lower_field()}) {
        field->clear();
        QTest::keyClicks(field, "120");
        // The third key would make 120, above the top of 110, so it is dropped and 12 remains.
        // Numbers below 70 must pass while typing, or no entry could be started.
        EXPECT_EQ(field->text(), "12");
        field->clear();
        QTest::keyClicks(field, "65");
        EXPECT_EQ(field->text(), "65");
    }
    EXPECT_EQ(view.upper_field()->validator(), view.lower_field()->validator());
    // The target takes any text while typing; its range is enforced when APPLY is clicked.
    EXPECT_EQ(view.target_field()->validator(), nullptr);
}

TEST_F(DeskPage, MouseClickFocusLossPutsTheLimitsInOrder)
{
    struct Case {
        Qt::FocusReason reason;
        QString upper, lower, upperAfter, lowerAfter;
    };
    // A lower limit above the upper one falls to 70, and values outside 70 to 110 are pulled to
    // the nearest end. The Tab row keeps its wrong order, since that reason does not trigger the
    // rule.
    const Case cases[] = {
        {Qt::MouseFocusReason, "90", "100", "90", "70"},
        {Qt::MouseFocusReason, "120", "80", "110", "80"},
        {Qt::MouseFocusReason, "100", "60", "100", "70"},
        {Qt::TabFocusReason, "90", "100", "90", "100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.upper.toStdString() << "/" << c.lower.toStdString());
        view.upper_field()->setText(c.upper);
        view.lower_field()->setText(c.lower);
        QFocusEvent out(QEvent::FocusOut, c.reason);
        // The event goes to the page itself, not to a field, and is sent directly so that no real
        // window focus is needed.
        QApplication::sendEvent(&view, &out);
        EXPECT_EQ(view.upper_field()->text(), c.upperAfter);
        EXPECT_EQ(view.lower_field()->text(), c.lowerAfter);
        EXPECT_EQ(apply.count(), 0);
    }
}

// Under the program's style sheet each limit's title is whole and stands
// clear of its field.
TEST(DeskPageLayout, EveryTitleIsWholeAndClearOfItsField)
{
    QWidget window;
    window.setStyleSheet(kv::test::program_style_sheet());
    // With an empty style sheet the checks below would run on unstyled text and prove nothing.
    ASSERT_FALSE(window.styleSheet().isEmpty());
    DeskControlView view(kv::Session{}, &window);
    window.resize(940, 630);
    window.show();
    QApplication::processEvents();
    const QStringList cut = kv::test::cut_texts(&view);
    EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    QList<QWidget *> row;
    // Titles are picked out by their ending " :", and the size check below stops the test if that
    // pattern no longer finds three.
    for (QWidget *w : kv::test::texted_controls(&view))
        if (qobject_cast<QLabel *>(w) && qobject_cast<QLabel *>(w)->text().endsWith(" :"))
            row << w;
    ASSERT_EQ(row.size(), 3);
    // With the fields added, the overlap check covers six widgets, titles against fields as well
    // as among themselves.
    row << view.target_field() << view.upper_field() << view.lower_field();
    const QStringList covered = kv::test::overlaps(&view, row);
    EXPECT_TRUE(covered.isEmpty()) << covered.join('\n').toStdString();
}

TEST(DeskPageLayout, WidgetsStandWhereThePageDrawsThem)
{
    DeskControlView view{kv::Session{}};
    EXPECT_EQ(view.move_up_button()->geometry(), QRect(350, 125, 45, 45));
    EXPECT_EQ(view.move_down_button()->geometry(), QRect(525, 125, 45, 45));
    EXPECT_EQ(view.height_label()->geometry(), QRect(425, 130, 80, 30));
    // The fields stand after their titles (as wide as the longest needs).
    const int fieldX = view.target_field()->x();
    // The column's x depends on the font, so only its lower bound is fixed; the three fields must
    // still share it.
    EXPECT_GE(fieldX, 305);
    EXPECT_EQ(view.target_field()->geometry(), QRect(fieldX, 305, 42, 21));
    EXPECT_EQ(view.upper_field()->geometry(), QRect(fieldX, 355, 42, 21));
    EXPECT_EQ(view.lower_field()->geometry(), QRect(fieldX, 405, 42, 21));
    EXPECT_EQ(view.apply_button()->geometry(), QRect(750, 530, 96, 22));
    EXPECT_EQ(view.apply_button()->text(), "APPLY");
    EXPECT_EQ(view.apply_button()->objectName(), "style_basebtn");
    EXPECT_EQ(view.findChildren<QLineEdit *>(QStringLiteral("BaseLineEdit_2")).size(), 3);
    EXPECT_TRUE(view.height_label()->text().isEmpty());
    // A mouse click can give the page itself the focus, and the focus-out rule tested above acts
    // on the page's own event.
    EXPECT_EQ(view.focusPolicy(), Qt::ClickFocus);
}

} // namespace
