// The performance page offscreen: typed values and Enter, the stage count,
// APPLY and RESET with what reaches the main window and the profile's file,
// loading a stored profile, the mouse's own stage switch and the wireless
// mouse's single-value mode.
#include "core/ini_file.h"
#include "core/readini.h"
#include "tests/core/common/store_root_scope.h"
#include "settings/performance/dpi_view.h"
#include "settings/performance/performance_view.h"
#include "tests/support/layout/layout_check.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Each test works the page through its widgets or loads a stored profile, then compares the list
// emitted by applied with the keys in the profile's file. That list has 17 numbers: X and Y for
// six stages, the angle switch, the polling index, the milliseconds, the stage-count index and the
// current stage. In it a Y of -1 means the stage has no separate Y, and -1 for both means the
// stage is hidden. The file differs in one point: a shown stage without its own Y is stored with Y
// equal to X. The session names the mouse and profile that decide which file is written.
constexpr int kSeriesMouse = 6;
constexpr int kWiredMouse = 13;
// The mouse with one value per stage: its X/Y toggles are hidden.
constexpr int kWirelessMouse = 14;

// Pairs a page with a temporary profile root. The page is a member and so is built before SetUp
// runs; it learns the mouse and profile from the session only afterwards, which is early enough
// because APPLY and loading come later.
class PerformancePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        rootScope = std::make_unique<StoreRootScope>(dir.path() + QStringLiteral("/KV_PREMIUM_Z7"));
        session.set_shown_type(kSeriesMouse);
        session.set_profile_name(kSeriesMouse, QStringLiteral("PROFILE 2"));
    }
    // Ends the redirected root while the temporary directory still exists.
    void TearDown() override { rootScope.reset(); }

    // Built from the store's current root, so it is valid only between SetUp and TearDown.
    QString file() const
    {
        return kv_store::root() + QStringLiteral("/") + readini::get_device_folder(kSeriesMouse) +
               QStringLiteral("/PROFILE/PROFILE 2/Performance/Performance_file.ini");
    }
    QString stored(const char *key) const
    {
        return kv_ini::read_text(file(), QStringLiteral("/Setting/") + QLatin1String(key));
    }
    // Writes a profile file as the program would, through readini, so loading can be tested
    // without an APPLY first.
    void store(const QMap<QString, QString> &values)
    {
        readini store;
        ASSERT_TRUE(store.writeini_Performance_file({{QStringLiteral("Performance_file"), values}},
                                                    QStringLiteral("PROFILE 2"), kSeriesMouse));
    }
    // Clicks APPLY and returns the emitted numbers. googletest's ASSERT macros cannot be used in a
    // function that returns a value, so a missing signal is recorded as a failure and an empty
    // list comes back.
    QVector<int> apply()
    {
        QSignalSpy spy(&page, &PerformanceView::applied);
        QTest::mouseClick(page.applyButton(), Qt::LeftButton);
        EXPECT_EQ(spy.count(), 1);
        return spy.isEmpty() ? QVector<int>() : spy.takeFirst().at(0).value<QVector<int>>();
    }
    // Sends real key events, so the field's validator and its typing signals take part, as they
    // would not with setText. Axis 0 is X and 1 is Y.
    void type_into(int stageIndex, int axis, const QString &text)
    {
        EditText *field = page.stage(stageIndex)->field(axis);
        field->clear();
        QTest::keyClicks(field, text);
    }

    QTemporaryDir dir;
    std::unique_ptr<StoreRootScope> rootScope;
    // The window's session: the mouse shown, its profile bound.
    kv::Session session;
    // Declared after the session it is given, since members are built in that order.
    PerformanceView page{session};
};

TEST_F(PerformancePage, EnterRoundsToTheNearestHundredHalvesUp)
{
    const struct {
        const char *typed;
        const char *shown;
    } cases[] = {{"1250", "1300"}, {"1249", "1200"}, {"150", "200"}, {"16000", "16000"}};
    for (const auto &c : cases) {
        type_into(2, 0, QLatin1String(c.typed));
        // While typing, the slider follows in whole hundreds, rounded down: 1250 gives 12 and 150
        // gives 1. Rounding to the nearest hundred waits for Enter, which turns them into 1300 and
        // 200.
        EXPECT_EQ(page.slider(0)->value(), QString::fromLatin1(c.typed).toInt() / 100) << c.typed;
        QTest::keyClick(page.stage(2)->field(0), Qt::Key_Return);
        EXPECT_EQ(page.stage(2)->field(0)->text(), QLatin1String(c.shown)) << c.typed;
    }
    // Outside the field's range Enter confirms nothing: the value stays as typed.
    type_into(2, 0, QStringLiteral("99"));
    QTest::keyClick(page.stage(2)->field(0), Qt::Key_Return);
    EXPECT_EQ(page.stage(2)->field(0)->text(), QStringLiteral("99"));
}

TEST_F(PerformancePage, StageCountKeepsTheCurrentStageInsideTheShownOnes)
{
    // Going down to three stages leaves indexes 0 to 2. Stage 4 is then hidden and the choice
    // moves to 2, the last one shown; 1 and 2 stay.
    const struct {
        int current;
        int expected;
    } cases[] = {{4, 2}, {1, 1}, {2, 2}};
    for (const auto &c : cases) {
        // Index 5 shows all six stages again, so that the stage to start from can be selected
        // after the previous case hid some.
        page.levelChoice()->setCurrentIndex(5);
        page.selectStage(c.current);
        ASSERT_EQ(page.currentStage(), c.current);
        page.levelChoice()->setCurrentIndex(2);  // "3"
        EXPECT_EQ(page.currentStage(), c.expected) << c.current;
        for (int i = 0; i < PerformanceView::kStages; ++i) {
            EXPECT_EQ(page.stage(i)->isSelected(), i == c.expected) << c.current << " stage " << i;
            EXPECT_EQ(page.stage(i)->isHidden(), i > 2);
        }
    }
}

TEST_F(PerformancePage, UntouchedApplySendsAndStoresTheDefaults)
{
    const QVector<int> sent = apply();
    // Six stages of X and Y, then angle switch 0, polling index 0, 8 ms, stage-count index 5 for
    // six stages, and current stage 0.
    EXPECT_EQ(sent, (QVector<int>{800, 800, 1600, 1600, 3200, 3200, 6400, 6400, 12000, 12000, 16000, 16000, 0, 0,
                                  8, 5, 0}));
    // The keys hold the same numbers as the list: level_max is the index 5, not the count 6,
    // revise is the angle switch and hz the polling index.
    const struct {
        const char *key;
        const char *value;
    } keys[] = {{"level_max", "5"}, {"dpi1_x", "800"},   {"dpi1_y", "800"},   {"dpi4_x", "6400"},
                {"dpi6_x", "16000"}, {"dpi6_y", "16000"}, {"revise", "0"},    {"hz", "0"}, {"ms", "8"}};
    for (const auto &k : keys)
        EXPECT_EQ(stored(k.key), QLatin1String(k.value)) << k.key;
}

TEST_F(PerformancePage, HiddenStagesAndJointStagesOnApply)
{
    page.levelChoice()->setCurrentIndex(3);  // four stages
    page.stage(0)->setValue(1, 2400);        // Y differs, but the stage has no separate Y
    // Stages start with a separate Y, so one click on the toggle joins the two values.
    QTest::mouseClick(page.stage(0)->xyToggle(), Qt::LeftButton);
    ASSERT_FALSE(page.stage(0)->xyEnabled());
    QTest::mouseClick(page.stage(3)->xyToggle(), Qt::LeftButton);
    const QVector<int> sent = apply();
    ASSERT_EQ(sent.size(), PerformanceView::kValues);
    // Stage 1 sends -1 although its Y field was set to 2400: a joined stage does not send its Y.
    EXPECT_EQ(sent.mid(0, 8), (QVector<int>{800, -1, 1600, 1600, 3200, 3200, 6400, -1}));
    EXPECT_EQ(sent.mid(8, 4), (QVector<int>{-1, -1, -1, -1}));
    EXPECT_EQ(sent.at(15), 3);
    EXPECT_EQ(sent.at(16), 3);  // the toggle selected stage 4
    // The file gets the X value in place of the -1 that was sent.
    EXPECT_EQ(stored("dpi1_y"), QStringLiteral("800"));
    EXPECT_EQ(stored("dpi4_y"), QStringLiteral("6400"));
    // A hidden stage has no X to copy, so -1 is stored for both.
    EXPECT_EQ(stored("dpi5_x"), QStringLiteral("-1"));
    EXPECT_EQ(stored("dpi6_y"), QStringLiteral("-1"));

    // Stages 5 and 6 without separate Y store Y = X like the others.
    const QVector<int> v{800, 800, 1600, 1600, 3200, 3200, 6400, 6400, 12000, -1, 16000, -1, 0, 0, 8, 5, 0};
    // The mapping is called directly with a hand-made list, because stages 5 and 6 are hidden in
    // the page at this point.
    const auto group = page.makeMapTo_Performance_Profile(v).value(QStringLiteral("Performance_file"));
    EXPECT_EQ(group.value(QStringLiteral("dpi5_y")), QStringLiteral("12000"));
    EXPECT_EQ(group.value(QStringLiteral("dpi6_y")), QStringLiteral("16000"));
}

TEST_F(PerformancePage, ResetSendsTheDefaultTimingAndKeepsTheStageCount)
{
    // Index 2, three stages: the one setting here that RESET has to leave alone.
    page.levelChoice()->setCurrentIndex(2);
    page.slider(2)->setValue(5);
    page.slider(3)->setValue(20);
    page.stage(1)->setValue(0, 5000);
    QSignalSpy spy(&page, &PerformanceView::applied);
    QTest::mouseClick(page.resetButton(), Qt::LeftButton);
    ASSERT_EQ(spy.count(), 1);
    const QVector<int> sent = spy.at(0).at(0).value<QVector<int>>();
    // Place 2 is the X of the second stage, back from 5000 to its default.
    EXPECT_EQ(sent.at(2), 1600);
    EXPECT_EQ(sent.at(13), 0);
    EXPECT_EQ(sent.at(14), 8);
    EXPECT_EQ(sent.at(15), 2);
    // RESET also writes the file, so the defaults outlive the page.
    EXPECT_EQ(stored("ms"), QStringLiteral("8"));
}

TEST_F(PerformancePage, LoadedSeparateValuesSurviveTheNextApply)
{
    // Stage 1 has differing values and so loads with a separate Y; stages 2 and 3 have equal ones
    // and load as joined. level_max 2 shows three stages.
    QMap<QString, QString> values{{"level_max", "2"}, {"dpi1_x", "800"}, {"dpi1_y", "1600"}, {"dpi2_x", "1200"},
                                  {"dpi2_y", "1200"}, {"dpi3_x", "3200"}, {"dpi3_y", "3200"}, {"revise", "1"},
                                  {"hz", "3"}, {"ms", "12"}};
    // Stages 4 to 6 are stored as hidden, the way APPLY writes them.
    for (int n = 4; n <= 6; ++n) {
        values.insert(QStringLiteral("dpi%1_x").arg(n), QStringLiteral("-1"));
        values.insert(QStringLiteral("dpi%1_y").arg(n), QStringLiteral("-1"));
    }
    store(values);
    page.set_Performance_Profile(QStringLiteral("PROFILE 2"), kSeriesMouse, false);
    EXPECT_TRUE(page.stage(0)->xyEnabled());
    EXPECT_TRUE(page.stage(0)->xyToggle()->isChecked());
    EXPECT_FALSE(page.stage(1)->xyEnabled());
    EXPECT_TRUE(page.angleSwitch()->isChecked());
    EXPECT_TRUE(page.ySliderRowShown());  // stage 1 is current and has its own Y

    const QVector<int> sent = apply();
    // Equal pairs come back as X and -1: stage 2 sends 1200 and -1, while stage 1 keeps 800 and
    // 1600. After the twelve stage values follow angle 1, polling 3, 12 ms, count index 2 and
    // stage 0.
    EXPECT_EQ(sent, (QVector<int>{800, 1600, 1200, -1, 3200, -1, -1, -1, -1, -1, -1, -1, 1, 3, 12, 2, 0}));
    EXPECT_EQ(stored("dpi1_y"), QStringLiteral("1600"));
    // The joined stage is stored as a pair of equal values again, so loading and applying leaves
    // the file's meaning unchanged.
    EXPECT_EQ(stored("dpi2_y"), QStringLiteral("1200"));
}

TEST_F(PerformancePage, MissingAndOutOfRangeStoredValues)
{
    // No file: one stage, fields "0", sliders at their minimum.
    page.set_Performance_Profile(QStringLiteral("PROFILE 2"), kSeriesMouse, false);
    EXPECT_EQ(page.levelChoice()->currentIndex(), 0);
    EXPECT_EQ(page.stage(0)->field(0)->text(), QStringLiteral("0"));
    EXPECT_TRUE(page.stage(1)->isHidden());
    // 8 is this slider's minimum, so an absent ms value ends there.
    EXPECT_EQ(page.slider(3)->value(), 8);

    // Both numbers lie past their ends: level_max 9 is cut to index 5, which shows all six stages,
    // and hz 7 to 3, the highest polling index for this mouse.
    store({{"level_max", "9"}, {"hz", "7"}});
    page.set_Performance_Profile(QStringLiteral("PROFILE 2"), kWiredMouse, false);
    EXPECT_EQ(page.levelChoice()->currentIndex(), 5);
    for (int i = 0; i < PerformanceView::kStages; ++i)
        EXPECT_FALSE(page.stage(i)->isHidden()) << i;
    EXPECT_EQ(page.slider(2)->maximum(), 3);
    EXPECT_EQ(page.slider(2)->value(), 3);
}

TEST_F(PerformancePage, MouseStageSwitchIgnoresIndexesOutsideTheStages)
{
    page.selectStage(2);
    ASSERT_EQ(page.currentStage(), 2);
    // 2 is already current, and the others fall outside 0 to 5. None may raise gainFocus, or a
    // repeated report from the mouse would act like a new selection.
    for (int index : {2, -1, 6, 300}) {
        QSignalSpy focus(page.stage(2), &DpiView::gainFocus);
        page.selectStage(index);
        EXPECT_EQ(page.currentStage(), 2) << index;
        EXPECT_EQ(focus.count(), 0) << index;
    }
    page.selectStage(4);
    EXPECT_EQ(page.currentStage(), 4);
    EXPECT_FALSE(page.stage(2)->isSelected());
    // The slider counts in hundreds, so the fifth stage's default of 12000 shows as 120.
    EXPECT_EQ(page.slider(0)->value(), 120);
}

TEST_F(PerformancePage, DeviceTypesChooseThePictureAndTheOptions)
{
    const struct {
        int type;
        bool edition;
        const char *picture;
        // Highest polling index: 5 gives six choices, 3 gives four.
        int pollingMax;
        bool togglesHidden;
        const char *xCaption;
    } cases[] = {
        {kSeriesMouse, false, "style_device", 5, false, "X          100"},
        {kSeriesMouse, true, "style_device_sorra", 5, false, "X          100"},
        {kWiredMouse, false, "style_device_Caldermouse", 3, false, "X          100"},
        {kWirelessMouse, false, "style_device_CaldermouseWireless", 3, true, "DPI  100"},
    };
    // The first stage's Y differs from its X on purpose: the mice with toggles must load it as
    // separate, and the single-value mouse must drop it.
    store({{"level_max", "5"}, {"dpi1_x", "800"}, {"dpi1_y", "1600"}});
    for (const auto &c : cases) {
        // The same page is loaded again for each type, so a caption or hidden toggle left from the
        // previous mouse would show up as a failure.
        page.set_Performance_Profile(QStringLiteral("PROFILE 2"), c.type, c.edition);
        EXPECT_EQ(page.picture()->objectName(), QLatin1String(c.picture)) << c.type;
        // The window puts the skin on right after loading: the picture stays the mouse's.
        page.setSkinView(c.type, c.edition);
        EXPECT_EQ(page.picture()->objectName(), QLatin1String(c.picture)) << c.type;
        EXPECT_EQ(page.slider(2)->maximum(), c.pollingMax) << c.type;
        EXPECT_EQ(page.stage(0)->xyToggle()->isHidden(), c.togglesHidden) << c.type;
        EXPECT_EQ(page.xSliderCaption()->text(), QLatin1String(c.xCaption)) << c.type;
        // The single-value mouse never keeps a separate Y.
        EXPECT_EQ(page.stage(0)->xyEnabled(), !c.togglesHidden) << c.type;
    }
}

TEST_F(PerformancePage, SliderReleaseWritesIntoTheCurrentStage)
{
    page.selectStage(1);
    page.slider(0)->setValue(45);
    EXPECT_EQ(page.stage(1)->value(0), 1600);  // moving alone writes nothing
    // Emitted by hand, because setValue moves the slider without a press and release. Only the
    // release copies the slider into the current stage, 45 becoming 4500.
    emit page.slider(0)->sliderReleased();
    EXPECT_EQ(page.stage(1)->value(0), 4500);
}

TEST_F(PerformancePage, ViewCreatedOnceAfterTheFirstPaint)
{
    QSignalSpy spy(&page, &PerformanceView::onViewCreated);
    // grab() renders the page without showing it. Two paints must yield one signal, and the events
    // are processed before counting in case it is delivered through the queue.
    page.grab();
    page.grab();
    QCoreApplication::processEvents();
    EXPECT_EQ(spy.count(), 1);
}

TEST(EditText, ClickElsewhereRaisesSmallValues)
{
    QWidget window;
    EditText field(QStringLiteral("50"), &window);
    QLineEdit other(&window);
    window.show();
    field.setFocus();
    QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
    // Losing focus to a mouse click lifts 50 to 100, the lowest value the field keeps in that
    // case. The Tab event below leaves 70 as typed, so the reason decides, not the loss of focus.
    QCoreApplication::sendEvent(&field, &out);
    EXPECT_EQ(field.text(), QStringLiteral("100"));
    field.setText(QStringLiteral("70"));
    QFocusEvent tab(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(&field, &tab);
    EXPECT_EQ(field.text(), QStringLiteral("70"));
}

// The page lies at 140 in the window, whose bottom strip begins at 760: for
// both mice every control, the scales' numbers and APPLY and RESET included,
// stays above it, and no text is cut.
TEST(PerformancePageLayout, EveryControlStaysAboveTheWindowsBottomStrip)
{
    QWidget window;
    window.setStyleSheet(kv::test::program_style_sheet());
    // Without the style sheet the text sizes would differ and the checks below would say nothing
    // about the real page.
    ASSERT_FALSE(window.styleSheet().isEmpty());
    PerformanceView page(kv::Session{}, &window);
    window.resize(940, 630);
    window.show();
    // One type from each layout: 6 has six polling choices and 13 has four, so the scale's numbers
    // differ.
    for (int type : {6, 13}) {
        SCOPED_TRACE(type);
        page.setSkinView(type, false);
        // Lets the new skin's layout settle before anything is measured.
        QApplication::processEvents();
        // Background pictures are left out of the check, as they are not controls.
        QList<QWidget *> backgrounds;
        for (QLabel *label : page.findChildren<QLabel *>(QStringLiteral("LabelBackgroundImge50")))
            backgrounds << label;
        // The limit in the page's own coordinates: 760 - 140 = 620, so the last 10 px of the 630
        // high page have to stay free of controls.
        const QStringList low = kv::test::below(&page, 760 - 140, backgrounds);
        EXPECT_TRUE(low.isEmpty()) << low.join('\n').toStdString();
        const QStringList cut = kv::test::cut_texts(&page);
        EXPECT_TRUE(cut.isEmpty()) << cut.join('\n').toStdString();
    }
}

} // namespace
