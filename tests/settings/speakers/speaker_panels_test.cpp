// The speaker panels as actions and the arrays their APPLY then sends: volume
// and format, the volume key, the bass cut-off steps, reported states read
// back, and the surround panel switched off and on.
#include "settings/common/level_group.h"
#include "settings/common/switch_choice.h"
#include "settings/speakers/speakers_effect_panels.h"
#include "settings/speakers/speakers_surround_panel.h"
#include "settings/speakers/speakers_view.h"
#include "settings/speakers/speakers_volume_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Registers QVector<int> with Qt's meta-type system during static initialisation, before a test
// builds a QSignalSpy. The spies keep signal arguments as QVariant, and the test reads them back
// with value<QVector<int>>().
const int kVectorType = qRegisterMetaType<QVector<int>>();

// Gives null when the panel at that index is not a Panel. The cases use the result unchecked, so
// index and type must match the set that setDeviceView(8) builds.
template <class Panel>
Panel *panel(SpeakersView &view, int index)
{
    return qobject_cast<Panel *>(view.panel(index));
}

// setText bypasses any validator on the edit, so text outside its range can be entered here. The
// Return key is what then commits it, and QLineEdit emits returnPressed only for text its
// validator accepts.
void type_and_return(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// One row of the table: act runs on a fresh page of type 8 and must make the panel at index emit
// onApply exactly once, carrying the array in sent.
struct PanelCase {
    const char *name;
    int index;
    std::function<void(SpeakersView &)> act;  // ends with the APPLY it sends
    QVector<int> sent;
};

// The volume panel has two APPLY buttons, told apart by the first number: 0 is followed by the
// volume, 1 by the rate and the bits. The effect panels send a single array each.
const PanelCase kCases[] = {
    {"muted volume", 0,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_VC>(v, 0);
         p->muteSwitch()->click();
         // A click on mute disables the slider, and the APPLY after it sends -1 in place of the
         // volume.
         EXPECT_FALSE(p->volume()->slider()->isEnabled());
         p->volumeApply()->click();
     },
     {0, -1}},
    {"muted and unmuted volume", 0,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_VC>(v, 0);
         // showValue changes what is displayed but not the volume that mute remembers. Unmuting
         // therefore returns to the initial 50, not 70, and 50 is sent.
         p->volume()->showValue(70);
         p->muteSwitch()->click();
         p->muteSwitch()->click();
         p->volumeApply()->click();
     },
     {0, 50}},
    {"format", 0,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_VC>(v, 0);
         // The choices are sent as positions in their lists: rate 3 and bits 1 give {1, 3, 1}.
         p->rates()->at(3)->click();
         p->bits()->at(1)->click();
         p->formatApply()->click();
     },
     {1, 3, 1}},
    {"second click on the chosen rate", 0,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_VC>(v, 0);
         p->rates()->at(0)->click();
         // The second click clears the check mark, yet APPLY still sends rate 0, so the number
         // sent does not depend on a button being checked.
         EXPECT_FALSE(p->rates()->at(0)->isChecked());
         p->formatApply()->click();
     },
     {1, 0, 0}},
    {"reported volume state", 0,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_VC>(v, 0);
         // A volume report holds the mute flag, the volume, the rate and the bits, in that order.
         v.loadFragmentProperties(0, {0, 64, 2, 1});
         EXPECT_TRUE(p->rates()->at(2)->isChecked());
         EXPECT_FALSE(p->rates()->at(0)->isChecked());
         // Out of range: the choices stay.
         v.loadFragmentProperties(0, {0, 64, 7, -1});
         p->formatApply()->click();
     },
     {1, 2, 1}},
    {"reported mute leaves the slider usable", 0,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_VC>(v, 0);
         v.loadFragmentProperties(0, {1, 30, 0, 0});
         EXPECT_TRUE(p->muteSwitch()->isChecked());
         // Unlike a click on mute, a reported mute does not disable the slider. APPLY still sends
         // -1, not the reported 30.
         EXPECT_TRUE(p->volume()->slider()->isEnabled());
         p->volumeApply()->click();
     },
     {0, -1}},
    {"bass 125 Hz typed", 3,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_DB>(v, 3);
         // Step n stands for 50 * (n + 1) Hz, so step 1 is 100 and step 2 is 150. 125 lies halfway
         // between them and goes up to step 2, and the edit is rewritten to match.
         type_and_return(p->cutOff()->edit(), "125");
         EXPECT_EQ(p->cutOff()->value(), 2);
         EXPECT_EQ(p->cutOff()->edit()->text(), "150");
         p->applyButton()->click();
     },
     {3, 150}},
    {"bass 120 Hz typed", 3,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_DB>(v, 3);
         // Starting from step 5 proves that the typed 120 moves the value: it is nearer to 100
         // than to 150 and lands on step 1.
         p->cutOff()->showValue(5);
         type_and_return(p->cutOff()->edit(), "120");
         EXPECT_EQ(p->cutOff()->value(), 1);
         EXPECT_EQ(p->cutOff()->edit()->text(), "100");
         p->applyButton()->click();
     },
     {3, 100}},
    {"bass 160 Hz typed on step 2", 3,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_DB>(v, 3);
         // 160 rounds to step 2, where the value already stands. The text must still be corrected
         // to 150 although the step does not change.
         type_and_return(p->cutOff()->edit(), "160");
         EXPECT_EQ(p->cutOff()->edit()->text(), "150");
         p->applyButton()->click();
     },
     {3, 150}},
    {"bass reported 250 Hz", 3,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_DB>(v, 3);
         // A bass report holds the level and then the cut-off in Hz, not as a step: 250 becomes
         // step 4.
         v.loadFragmentProperties(3, {4, 250});
         EXPECT_EQ(p->level()->value(), 4);
         EXPECT_EQ(p->cutOff()->value(), 4);
         EXPECT_EQ(p->cutOff()->edit()->text(), "250");
         p->applyButton()->click();
     },
     {4, 250}},
    {"bass reported 0 Hz", 3,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_DB>(v, 3);
         // 0 Hz is below the lowest step, so the value stops at 1 while the edit shows the
         // reported 0. APPLY follows the step and sends 100.
         v.loadFragmentProperties(3, {4, 0});
         EXPECT_EQ(p->cutOff()->value(), 1);
         EXPECT_EQ(p->cutOff()->edit()->text(), "0");
         p->applyButton()->click();
     },
     {4, 100}},
    {"bass level above the edit's range", 3,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_DB>(v, 3);
         // The slider reaches levels that the edit refuses when typed, and the edit still displays
         // them.
         p->level()->slider()->setValue(10);
         EXPECT_EQ(p->level()->edit()->text(), "10");
         // The edit takes typed levels up to 6 only.
         type_and_return(p->level()->edit(), "8");
         EXPECT_EQ(p->level()->value(), 10);
         p->applyButton()->click();
     },
     {10, 150}},
    {"smart volume reported speech", 4,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_SV>(v, 4);
         v.loadFragmentProperties(4, {70, 1});
         EXPECT_TRUE(p->modes()->at(1)->isChecked());
         EXPECT_FALSE(p->modes()->at(0)->isChecked());
         p->applyButton()->click();
     },
     {70, 1}},
    {"smart volume reported music", 4,
     [](SpeakersView &v) {
         v.loadFragmentProperties(4, {70, 1});
         // The first report moves the mode to 1, so the 0 sent afterwards must come from the
         // second report and not from the initial state.
         v.loadFragmentProperties(4, {20, 0});
         panel<SpeakersFragment_SV>(v, 4)->applyButton()->click();
     },
     {20, 0}},
    {"brilliance reported", 2,
     [](SpeakersView &v) {
         v.loadFragmentProperties(2, {5});
         panel<SpeakersFragment_AB>(v, 2)->applyButton()->click();
     },
     {5}},
    {"voice clarity reported", 5,
     [](SpeakersView &v) {
         v.loadFragmentProperties(5, {2, 17});
         panel<SpeakersFragment_VoC>(v, 5)->applyButton()->click();
     },
     {2, 17}},
    {"surround off and on", 1,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_71S>(v, 1);
         p->maxSwitch()->click();
         p->modes()->at(1)->click();
         p->rooms()->at(2)->click();
         // Switching off and on again resets the panel: the choices made above are dropped for the
         // first mode, the first room and no maximum, giving {1, 0, 0, 0}.
         v.toggleFragmentEnabled(1);
         v.toggleFragmentEnabled(1);
         EXPECT_TRUE(p->modes()->at(0)->isChecked());
         EXPECT_TRUE(p->rooms()->at(0)->isChecked());
         EXPECT_FALSE(p->maxSwitch()->isChecked());
         p->applyButton()->click();
     },
     {1, 0, 0, 0}},
    {"surround off keeps the room", 1,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_71S>(v, 1);
         p->rooms()->at(1)->click();
         p->maxSwitch()->click();
         // Switching off clears the maximum switch but keeps room 1 for the array. In the array
         // sent, the first number is the enable flag, the last is the room, and the third is -1
         // while the effect is off.
         v.setFragmentEnabled(1, false);
         // Clicks under the mask change nothing.
         p->maxSwitch()->click();
         p->rooms()->at(2)->click();
         EXPECT_FALSE(p->maxSwitch()->isChecked());
         EXPECT_FALSE(p->rooms()->at(2)->isChecked());
         p->applyButton()->click();
     },
     {0, 0, -1, 1}},
    {"surround reported", 1,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_71S>(v, 1);
         v.setFragmentEnabled(1, true);
         v.loadFragmentProperties(1, {1, 1, 1, 2});
         EXPECT_TRUE(p->maxSwitch()->isChecked());
         EXPECT_FALSE(p->modes()->at(0)->isChecked());
         EXPECT_TRUE(p->modes()->at(1)->isChecked());
         EXPECT_FALSE(p->rooms()->at(0)->isChecked());
         EXPECT_FALSE(p->rooms()->at(1)->isChecked());
         EXPECT_TRUE(p->rooms()->at(2)->isChecked());
         // The emit operation sends what APPLY sends.
         p->emitApply();
     },
     {1, 1, 1, 2}},
    {"surround reported off", 1,
     [](SpeakersView &v) {
         auto *p = panel<SpeakersFragment_71S>(v, 1);
         v.setFragmentEnabled(1, false);
         // While the effect is off, a report leaves the maximum and room buttons unchecked, but
         // its numbers are kept: APPLY returns the same {0, 1, -1, 2}.
         v.loadFragmentProperties(1, {0, 1, -1, 2});
         EXPECT_FALSE(p->maxSwitch()->isChecked());
         EXPECT_FALSE(p->rooms()->at(2)->isChecked());
         p->applyButton()->click();
     },
     {0, 1, -1, 2}},
};

TEST(SpeakerPanels, ActionsAndTheArraysTheySend)
{
    for (const PanelCase &c : kCases) {
        SCOPED_TRACE(c.name);
        // A new page for each case keeps values, mutes and switched-off effects from leaking into
        // the next one.
        SpeakersView view;
        view.setDeviceView(8);
        // The spy must be connected before act runs, because act itself triggers the signal. It
        // listens on the panel, so the page's own forwarding is not involved.
        QSignalSpy sent(view.panel(c.index), &SpeakersFragment::onApply);
        c.act(view);
        // Reading at(0) below needs a recorded signal, so a wrong count ends the test here,
        // including the cases still to come.
        ASSERT_EQ(sent.count(), 1);
        EXPECT_EQ(sent.at(0).at(0).value<QVector<int>>(), c.sent);
    }
}

TEST(SpeakerPanels, VolumeKeyStepsByTwoWithinTheRange)
{
    SpeakersView view;
    view.setDeviceView(8);
    auto *volume = panel<SpeakersFragment_VC>(view, 0);
    QSignalSpy sent(volume, &SpeakersFragment::onApply);
    // From 97 the first step gives 99, the second would give 101 and stops at 100, and the third
    // stays there.
    view.loadFragmentProperties(0, {0, 97, 0, 0});
    for (int expected : {99, 100, 100}) {
        view.ChangeVCValue(1);
        EXPECT_EQ(volume->volume()->value(), expected);
        EXPECT_EQ(volume->volume()->edit()->text(), QString::number(expected));
    }
    view.loadFragmentProperties(0, {0, 1, 0, 0});
    // An argument of 0 steps down, where 1 stepped up. From 1 a step of two would give -1, so the
    // volume stops at 0.
    view.ChangeVCValue(0);
    EXPECT_EQ(volume->volume()->value(), 0);
    view.ChangeVCValue(0);
    EXPECT_EQ(volume->volume()->value(), 0);
    // The key only moves the displayed volume; no array leaves the panel until APPLY is clicked.
    EXPECT_EQ(sent.count(), 0);
    // The key leaves the remembered volume: mute on and off returns to 1.
    volume->muteSwitch()->click();
    volume->muteSwitch()->click();
    EXPECT_EQ(volume->volume()->value(), 1);
}

TEST(SpeakerPanels, ShortReportsChangeNothing)
{
    SpeakersView view;
    view.setDeviceView(8);
    // A report with too few numbers is dropped whole, not applied as far as it goes: this one
    // would otherwise mute the panel and set the volume to 20.
    view.loadFragmentProperties(0, {1, 20});
    view.loadFragmentProperties(1, {0, 1, 1});
    view.loadFragmentProperties(3, {});
    EXPECT_FALSE(panel<SpeakersFragment_VC>(view, 0)->muteSwitch()->isChecked());
    EXPECT_EQ(panel<SpeakersFragment_VC>(view, 0)->volume()->value(), 50);
    EXPECT_TRUE(panel<SpeakersFragment_71S>(view, 1)->modes()->at(0)->isChecked());
    EXPECT_EQ(panel<SpeakersFragment_DB>(view, 3)->cutOff()->edit()->text(), "150");
}

TEST(SpeakerPanels, SwitchedOffEffectsDisableTheirControls)
{
    SpeakersView view;
    view.setDeviceView(8);
    // Panel 0 has no enable switch and the surround panel has its own cases above, so the loop
    // covers the four remaining effects. The checks below sample a different control in each.
    for (int i = 2; i <= 5; ++i)
        view.setFragmentEnabled(i, false);
    EXPECT_FALSE(panel<SpeakersFragment_AB>(view, 2)->level()->slider()->isEnabled());
    EXPECT_FALSE(panel<SpeakersFragment_DB>(view, 3)->cutOff()->edit()->isEnabled());
    EXPECT_FALSE(panel<SpeakersFragment_SV>(view, 4)->modes()->at(1)->isEnabled());
    EXPECT_FALSE(panel<SpeakersFragment_VoC>(view, 5)->noise()->slider()->isEnabled());
    view.setFragmentEnabled(3, true);
    EXPECT_TRUE(panel<SpeakersFragment_DB>(view, 3)->level()->edit()->isEnabled());
}

} // namespace
