// The microphone page offscreen: the levels with their mutes and the
// remembered level, the rate pair, reported states, and the external
// microphone's panel that is built but not placed.
#include "settings/common/level_group.h"
#include "settings/common/reference_view.h"
#include "settings/common/switch_choice.h"
#include "settings/mic/mic_fragment.h"
#include "settings/mic/mic_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The page is worked through its inner MicFragment, and what it emits is read from a spy on the
// outer MicView, so each check also covers the forwarding between them. An applied list starts
// with 0 for the two levels and 1 for the rate. Reports travel the other way, through
// setProperties into the same controls, so a later APPLY sends what was reported. The registration
// lets the spies hold a QVector<int>.
const int kVectorType = qRegisterMetaType<QVector<int>>();

void return_with(QLineEdit *edit, const QString &text)
{
    // Setting the text alone does not confirm it; the Return key does.
    edit->setText(text);
    QTest::keyClick(edit, Qt::Key_Return);
}

// A drag of the handle that ends at `value`.
void drag_to(QSlider *slider, int value)
{
    // setSliderDown emits the pressed and released signals that a plain setValue lacks, and the
    // release is what makes the level remembered.
    slider->setSliderDown(true);
    slider->setValue(value);
    slider->setSliderDown(false);
}

struct MicFixture : ::testing::Test {
    MicView view;
    // Points into the view, which is therefore declared first.
    MicFragment *mic = view.fragment();
    QSignalSpy page{&view, &MicView::onApply};

    // Needs at least one emission: call it after an APPLY.
    QVector<int> last() const { return page.last().at(0).value<QVector<int>>(); }
};

TEST_F(MicFixture, AMutedChannelSendsMinusOne)
{
    mic->micMute()->click();
    EXPECT_FALSE(mic->mic()->slider()->isEnabled());
    mic->levelApply()->click();
    ASSERT_EQ(page.count(), 1);
    // After the leading 0 come the microphone, -1 because it is muted, and the monitor at its
    // starting level 50.
    EXPECT_EQ(last(), (QVector<int>{0, -1, 50}));
    mic->monitor()->showValue(20);
    mic->levelApply()->click();
    EXPECT_EQ(last(), (QVector<int>{0, -1, 20}));
    mic->monitorMute()->click();
    mic->levelApply()->click();
    EXPECT_EQ(last(), (QVector<int>{0, -1, -1}));
}

TEST_F(MicFixture, ReturnBeyondTheRangeStopsAtTheEnd)
{
    return_with(mic->mic()->edit(), "150");
    EXPECT_EQ(mic->mic()->value(), 100);
    EXPECT_EQ(mic->mic()->edit()->text(), "100");
    // The slider is already at the end: the edit keeps what was typed.
    return_with(mic->mic()->edit(), "150");
    EXPECT_EQ(mic->mic()->value(), 100);
    // QSlider emits valueChanged only when the value differs, and 100 to 100 is no change, so
    // nothing rewrites the text.
    EXPECT_EQ(mic->mic()->edit()->text(), "150");
}

TEST_F(MicFixture, OnlyAReleasedDragIsRemembered)
{
    for (LevelGroup *level : {mic->mic(), mic->monitor()}) {
        drag_to(level->slider(), 30);
        // Typing moves the level to 70 but leaves 30 as the remembered one; muting and unmuting
        // below brings the 30 back.
        return_with(level->edit(), "70");
        EXPECT_EQ(level->value(), 70);
    }
    for (QPushButton *mute : {mic->micMute(), mic->monitorMute()}) {
        mute->click();
        mute->click();
    }
    EXPECT_EQ(mic->mic()->value(), 30);
    EXPECT_EQ(mic->monitor()->value(), 30);
}

TEST_F(MicFixture, RateSwitchesAreOneExclusivePair)
{
    mic->rates()->at(1)->click();
    EXPECT_FALSE(mic->rates()->at(0)->isChecked());
    // In an exclusive pair a click on the checked switch cannot uncheck it, so one rate stays
    // chosen.
    mic->rates()->at(1)->click();
    EXPECT_TRUE(mic->rates()->at(1)->isChecked());
    mic->rateApply()->click();
    EXPECT_EQ(last(), (QVector<int>{1, 1}));
    mic->rates()->at(0)->click();
    mic->rateApply()->click();
    EXPECT_EQ(last(), (QVector<int>{1, 0}));
}

TEST_F(MicFixture, ReportedStatesAreShown)
{
    // A report holds the microphone's flag and level, the monitor's flag and level, then the rate
    // in hertz. The flags run opposite ways: 1 mutes the microphone, 0 mutes the monitor, and
    // values such as 2 or 5 mute neither. An unknown rate like 32000 leaves both switches
    // unmarked, and APPLY then sends index 0.
    const struct {
        QVector<int> reported;
        bool micMuted, monitorMuted;
        bool mark44, mark48;
        int rate;
    } cases[] = {
        {{0, 40, 1, 60, 48000}, false, false, false, true, 1},
        {{1, 40, 0, 60, 44100}, true, true, true, false, 0},
        {{2, 40, 5, 60, 32000}, false, false, false, false, 0},
    };
    for (const auto &c : cases) {
        view.setProperties(c.reported);
        EXPECT_EQ(mic->micMute()->isChecked(), c.micMuted);
        EXPECT_EQ(mic->mic()->slider()->isEnabled(), !c.micMuted);
        EXPECT_EQ(mic->monitorMute()->isChecked(), c.monitorMuted);
        EXPECT_EQ(mic->monitor()->slider()->isEnabled(), !c.monitorMuted);
        EXPECT_EQ(mic->mic()->value(), 40);
        EXPECT_EQ(mic->monitor()->edit()->text(), "60");
        EXPECT_EQ(mic->rates()->at(0)->isChecked(), c.mark44);
        EXPECT_EQ(mic->rates()->at(1)->isChecked(), c.mark48);
        mic->rateApply()->click();
        EXPECT_EQ(last(), (QVector<int>{1, c.rate}));
    }
    // The reported level is the remembered one.
    mic->micMute()->click();
    mic->micMute()->click();
    EXPECT_EQ(mic->mic()->value(), 40);
    // A short report changes nothing.
    view.setProperties({1, 90});
    EXPECT_EQ(mic->mic()->value(), 40);
}

TEST_F(MicFixture, TheExternalMicrophonePanelIsBuiltButNotPlaced)
{
    Calder_MicFragment *external = view.calderFragment();
    ASSERT_NE(external, nullptr);
    EXPECT_TRUE(external->isHidden());
    // The frame shows the ordinary panel, though the external one exists and answers calls.
    EXPECT_EQ(view.findChild<ReferenceView *>()->currentView(), mic);
    QSignalSpy other(&view, &MicView::onCalderV8Apply);
    external->muteSwitch()->click();
    external->applyButton()->click();
    ASSERT_EQ(other.count(), 1);
    // This panel has one level, so its list is one shorter: the leading 0 and -1 for muted.
    EXPECT_EQ(other.at(0).at(0).value<QVector<int>>(), (QVector<int>{0, -1}));
    external->loadProperties({0, 35, 0, 0, 48000});
    EXPECT_FALSE(external->muteSwitch()->isChecked());
    EXPECT_EQ(external->reportedRate(), 48000);
    external->applyButton()->click();
    EXPECT_EQ(other.last().at(0).value<QVector<int>>(), (QVector<int>{0, 35}));
    // The page's reports go to the audio headset's panel only.
    view.setProperties({0, 12, 1, 50, 44100});
    EXPECT_EQ(external->level()->value(), 35);
    // The external panel's clicks went out through onCalderV8Apply alone.
    EXPECT_EQ(page.count(), 0);
}

} // namespace
