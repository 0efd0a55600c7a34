// The speaker page offscreen: its panel sets per headset type, the effect
// list, the enable switches and their mask, and what stays of the replaced
// panels.
#include "settings/common/level_group.h"
#include "settings/common/reference_view.h"
#include "settings/speakers/speakers_effect_panels.h"
#include "settings/speakers/speakers_surround_panel.h"
#include "settings/speakers/speakers_view.h"
#include "settings/speakers/speakers_volume_panel.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// PageSpies and the other spies here record QVector<int> arguments, so the type is registered
// before the tests start. Registering the same type more than once is harmless in Qt.
const int kVectorType = qRegisterMetaType<QVector<int>>();

QStringList entries(const QComboBox *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->itemText(i);
    return out;
}

// deleteLater only posts a DeferredDelete event, and no event loop is running here to deliver it.
// Sending the posted events of that type with a null receiver destroys every waiting object at
// once.
void run_deferred_deletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Every signal the page sends towards the headset.
struct PageSpies {
    // The order matters: positions 0 to 5 match the panel indexes of type 8, and position 6 is the
    // second-series volume signal, which a test reads as applies[6]. QSignalSpy cannot be copied,
    // and an initializer list copies its elements, hence the shared pointers.
    explicit PageSpies(SpeakersView *v)
        : applies{std::make_shared<QSignalSpy>(v, &SpeakersView::onApply_VC),
                  std::make_shared<QSignalSpy>(v, &SpeakersView::onApply_71S),
                  std::make_shared<QSignalSpy>(v, &SpeakersView::onApply_AB),
                  std::make_shared<QSignalSpy>(v, &SpeakersView::onApply_DB),
                  std::make_shared<QSignalSpy>(v, &SpeakersView::onApply_SV),
                  std::make_shared<QSignalSpy>(v, &SpeakersView::onApply_VoC),
                  std::make_shared<QSignalSpy>(v, &SpeakersView::onCalderApply_VC)}
    {
    }
    // Sums the APPLY signals only; the page's enable signals are not counted.
    int applyCount() const
    {
        int n = 0;
        for (const auto &s : applies)
            n += s->count();
        return n;
    }
    std::vector<std::shared_ptr<QSignalSpy>> applies;
};

// Each test starts from a new page with the six panels of type 8, the volume panel being the
// current one.
struct SpeakersFixture : ::testing::Test {
    SpeakersView view;
    SpeakersFixture() { view.setDeviceView(8); }
};

TEST_F(SpeakersFixture, TheSameTypeAgainKeepsThePanelsAndTheirValues)
{
    // The list holds pointers, so comparing it later checks that the panels are the same objects
    // and not equal-looking new ones.
    const QList<SpeakersFragment *> before = view.panels();
    auto *bass = qobject_cast<SpeakersFragment_DB *>(view.panel(3));
    ASSERT_NE(bass, nullptr);
    bass->level()->showValue(9);
    view.setDeviceView(8);
    // If the repeated call had scheduled the panels for deletion, they would go now, before the
    // checks below.
    run_deferred_deletes();
    EXPECT_EQ(view.panels(), before);
    EXPECT_EQ(bass->level()->value(), 9);
}

TEST_F(SpeakersFixture, AnotherTypeBuildsAFreshSetAndReleasesTheOldOne)
{
    // A QPointer turns null when its object is destroyed, so the old panels can be looked at
    // safely after the page has released them.
    QList<QPointer<SpeakersFragment>> first;
    for (SpeakersFragment *p : view.panels())
        first << p;
    ASSERT_EQ(first.size(), 6);
    // The spies listen on the page, not on its panels, so they keep working when the set of panels
    // is exchanged.
    PageSpies spies(&view);

    view.setDeviceView(20);
    ASSERT_EQ(view.panels().size(), 1);
    EXPECT_NE(qobject_cast<Calder_SpeakersFragment_VC *>(view.panel(0)), nullptr);
    EXPECT_EQ(entries(view.effectList()), QStringList{"VOLUME CONTROL"});
    // The old panels no longer reach the page, even before they are gone.
    for (const auto &p : first)
        if (p)
            emit p->onApply({0, 10});
    EXPECT_EQ(spies.applyCount(), 0);

    view.setDeviceView(8);
    EXPECT_EQ(entries(view.effectList()), (QStringList{"VOLUME CONTROL", "7.1 SURROUND", "AUDIO BRILLIANT",
                                                       "DYNAMIC BASS", "SMART VOLUME", "VOICE CLARITY"}));
    EXPECT_EQ(view.effectList()->currentIndex(), 0);
    EXPECT_EQ(view.frame()->currentView(), view.panel(0));
    EXPECT_EQ(view.currentIndex(), 0);
    // The released panels may still be waiting for deletion, so the pending deletes are run before
    // they are expected to be null.
    run_deferred_deletes();
    for (const auto &p : first)
        EXPECT_TRUE(p.isNull());
    for (SpeakersFragment *p : view.panels())
        EXPECT_FALSE(first.contains(p));
}

TEST_F(SpeakersFixture, TheFourthEntryShowsDynamicBass)
{
    QSignalSpy changes(&view, &SpeakersView::onFragmentChange);
    // Choosing an entry in the list is enough to switch the page: it shows the panel of that
    // index, hides the previous one and emits onFragmentChange once.
    view.effectList()->setCurrentIndex(3);
    ASSERT_EQ(changes.count(), 1);
    EXPECT_EQ(changes.at(0).at(0).toInt(), 3);
    EXPECT_NE(qobject_cast<SpeakersFragment_DB *>(view.frame()->currentView()), nullptr);
    EXPECT_FALSE(view.panel(3)->isHidden());
    EXPECT_TRUE(view.panel(0)->isHidden());
    EXPECT_TRUE(view.isFragmentEnabled());
    // isFragmentEnabled answers for the current panel, here index 3, so switching that one off
    // turns the answer to false.
    view.setFragmentEnabled(3, false);
    EXPECT_FALSE(view.isFragmentEnabled());
    // Outside the set nothing changes.
    view.replace(6);
    view.setFragmentEnabled(9, true);
    EXPECT_EQ(view.currentIndex(), 3);
    EXPECT_EQ(changes.count(), 1);
}

TEST_F(SpeakersFixture, TheSecondSeriesSetHasOnlyItsVolumePanel)
{
    view.setDeviceView(20);
    PageSpies spies(&view);
    // The panel of type 20 is a Calder_SpeakersFragment_VC, and it also passes as a
    // SpeakersFragment_VC, so the volume controls are reached in the same way for both headsets.
    auto *volume = qobject_cast<SpeakersFragment_VC *>(view.panel(0));
    ASSERT_NE(volume, nullptr);
    // This set has no index 1, so both the toggle and the report must be ignored without touching
    // panel 0.
    view.toggleFragmentEnabled(1);
    view.loadFragmentProperties(1, {1, 1, 1, 2});
    EXPECT_EQ(view.panels().size(), 1);
    EXPECT_TRUE(view.isFragmentEnabled());
    // Its volume panel takes the headset's volume key; nothing is sent.
    view.ChangeVCValue(1);
    // The initial 50 plus one key step of two.
    EXPECT_EQ(volume->volume()->value(), 52);
    EXPECT_EQ(spies.applyCount(), 0);
    // Its APPLY goes out by the second-series signal.
    volume->volumeApply()->click();
    ASSERT_EQ(spies.applies[6]->count(), 1);
    EXPECT_EQ(spies.applies[6]->at(0).at(0).value<QVector<int>>(), (QVector<int>{0, 52}));
}

TEST_F(SpeakersFixture, AnEnableClickSendsOnlyTheNewFlag)
{
    PageSpies spies(&view);
    QSignalSpy enables(&view, &SpeakersView::onEnable_DB);
    // Effects start switched on, so the first click turns this one off and the signal carries
    // false. The panel's values are not sent along with it.
    view.panel(3)->enableSwitch()->click();
    ASSERT_EQ(enables.count(), 1);
    EXPECT_FALSE(enables.at(0).at(0).toBool());
    EXPECT_FALSE(view.panel(3)->enableSwitch()->isChecked());
    EXPECT_EQ(spies.applyCount(), 0);
    // The volume panel has no switch and stays on.
    EXPECT_EQ(view.panel(0)->enableSwitch(), nullptr);
    // Without a switch the panel cannot be turned off, so the call has no effect.
    view.setFragmentEnabled(0, false);
    EXPECT_TRUE(view.panel(0)->isEffectEnabled());
}

TEST_F(SpeakersFixture, ADisabledSurroundPanelKeepsItsApplyAboveTheMask)
{
    // The page needs a size and must be shown, because the checks below depend on laid-out
    // positions and on which child is visible on top.
    view.resize(940, 630);
    view.show();
    view.replace(1);
    auto *surround = qobject_cast<SpeakersFragment_71S *>(view.panel(1));
    ASSERT_NE(surround, nullptr);
    QSignalSpy applies(&view, &SpeakersView::onApply_71S);
    QTest::mouseClick(surround->enableSwitch(), Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_FALSE(surround->mask()->isHidden());

    // childAt returns the topmost visible child at a point given in the panel's own coordinates,
    // so each button's centre is mapped there first. It finds APPLY and the enable switch above
    // the mask, but the mask above the maximum switch.
    const QPoint onApply = surround->applyButton()->mapTo(surround, surround->applyButton()->rect().center());
    EXPECT_EQ(surround->childAt(onApply), surround->applyButton());
    const QPoint onMax = surround->maxSwitch()->mapTo(surround, surround->maxSwitch()->rect().center());
    EXPECT_EQ(surround->childAt(onMax), surround->mask());
    const QPoint onSwitch = surround->enableSwitch()->geometry().center();
    EXPECT_EQ(surround->childAt(onSwitch), surround->enableSwitch());

    // The click is sent straight to the button and must still work while the effect is off. The
    // array starts with 0 for off, has -1 in third place and ends with room 0.
    QTest::mouseClick(surround->applyButton(), Qt::LeftButton);
    ASSERT_EQ(applies.count(), 1);
    EXPECT_EQ(applies.at(0).at(0).value<QVector<int>>(), (QVector<int>{0, 0, -1, 0}));
    // Switched on again, the mask goes.
    QTest::mouseClick(surround->enableSwitch(), Qt::LeftButton);
    EXPECT_TRUE(surround->mask()->isHidden());
}

TEST(SpeakersViewCreated, TheFirstPaintIsReportedOnce)
{
    // This test builds its own page instead of using the fixture, because it needs the state
    // before setDeviceView has been called.
    SpeakersView view;
    QSignalSpy created(&view, &SpeakersView::onViewCreated);
    view.resize(940, 630);
    view.show();
    // The first paint comes once the window is exposed. Each repaint() then paints immediately, so
    // a signal tied to every paint would be counted three times or more.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.repaint();
    view.repaint();
    EXPECT_EQ(created.count(), 1);
    // Before the first choice of a headset the list is empty and the audio
    // headset's volume panel is shown.
    EXPECT_EQ(view.effectList()->count(), 0);
    EXPECT_NE(qobject_cast<SpeakersFragment_VC *>(view.frame()->currentView()), nullptr);
}

} // namespace
