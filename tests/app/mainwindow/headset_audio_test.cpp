// The main window with the headset audio pages on a recording lighting page:
// the pages' arrays become headset operations, the audio headset's keys and
// its full state report reach the speaker, microphone and equalizer pages.
#include "quelmar_fixture.h"

#include "app/main_menu.h"
#include "core/profile_layouts.h"
#include "core/readini.h"
#include "settings/common/level_group.h"
#include "settings/common/switch_choice.h"
#include "settings/equalizer/equalizer_fragment.h"
#include "settings/equalizer/equalizer_view.h"
#include "settings/mic/mic_fragment.h"
#include "settings/mic/mic_view.h"
#include "settings/speakers/speakers_effect_panels.h"
#include "settings/speakers/speakers_surround_panel.h"
#include "settings/speakers/speakers_view.h"
#include "settings/speakers/speakers_volume_panel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

using namespace mainwindow_test;

namespace {

// A full report: volume 64 at 88.2 kHz and 24 bit; surround on, max, movie,
// reported room 0 (c); brilliance on at 5; bass off at 7 and 300 Hz; smart
// volume on at 40 in speech; voice clarity on at 2 and 15 dB; microphone
// unmuted at 33, 48 kHz, monitor muted at 44; equalizer off.
QVector<int> full_report()
{
    // The 25 values are read by position: the mapping test below overwrites indexes 2, 3 and 7
    // (rate, bits, room), and the short-report test drops the last. The flags do not share one
    // sense. A 0 at index 0 and at index 19 leaves the volume and the microphone unmuted, while a
    // 0 at index 22 mutes the monitor.
    return {0, 64, 88200, 24, 1, 1, 1, 0, 1, 5, 0, 7, 300, 1, 40, 1, 1, 2, 15, 0, 33, 48000, 0, 44, 0};
}

// Gives null when the panel at that index is of another class. Callers use the result at once, so
// index and class must change together: 0 VC, 1 71S, 2 AB, 3 DB, 4 SV, 5 VoC, as a type 8 headset
// lays them out.
template <class Panel>
Panel *panel(Quelmar &w, int index)
{
    return qobject_cast<Panel *>(w.audio()->speaker_page()->panel(index));
}

TEST_F(QuelmarTest, HeadsetAudioPagesAreCreatedHidden)
{
    Quelmar &w = start();
    // The casts give the braced list one element type; three different page pointers would not
    // form a list the loop can take.
    for (QWidget *page : {static_cast<QWidget *>(w.audio()->speaker_page()), static_cast<QWidget *>(w.audio()->equalizer_page()),
                          static_cast<QWidget *>(w.audio()->mic_page())}) {
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->parentWidget(), &w);
        EXPECT_EQ(page->geometry(), QRect(230, 140, 940, 630));
        // isHidden reads the page's own state, so this holds whether or not the window itself is
        // on screen.
        EXPECT_TRUE(page->isHidden());
    }
    // Going from one audio view to the next must also hide the page shown before, so both pages
    // are checked after each change.
    w.main_menu_quel_change_view(main_menu::kMic);
    EXPECT_FALSE(w.audio()->mic_page()->isHidden());
    EXPECT_TRUE(w.audio()->speaker_page()->isHidden());
    w.main_menu_quel_change_view(main_menu::kSpeaker);
    EXPECT_TRUE(w.audio()->mic_page()->isHidden());
    EXPECT_FALSE(w.audio()->speaker_page()->isHidden());
    EXPECT_TRUE(w.audio()->equalizer_page()->isHidden());
}

TEST_F(QuelmarTest, ChoosingAHeadsetSetsTheSpeakerPage)
{
    Quelmar &w = start();
    w.main_device_select_device_view_check_function(20);
    // The panel set depends on the headset: type 20 has one panel and type 8 has six. Tests that
    // reach for panels 1 to 5 therefore choose type 8 first.
    EXPECT_EQ(w.audio()->speaker_page()->shownDeviceType(), 20);
    EXPECT_EQ(w.audio()->speaker_page()->panels().size(), 1);
    w.main_device_select_device_view_check_function(8);
    EXPECT_EQ(w.audio()->speaker_page()->panels().size(), 6);
    // Another device keeps the headset's panels.
    w.main_device_select_device_view_check_function(4);
    EXPECT_EQ(w.audio()->speaker_page()->shownDeviceType(), 8);
}

TEST_F(QuelmarTest, PageArraysBecomeHeadsetOperations)
{
    Quelmar &w = start();
    SpeakersView *speakers = w.audio()->speaker_page();
    // The first number of a volume array picks the operation: 0 is a level, 1 a format. In a
    // level, -1 means mute, so {0, -1} gives only the enable call with 1, while {0, 40} gives
    // enable 0 and then volume 40. For the volume that flag means muted; for effects such as bass,
    // 1 means on. The microphone's level array is passed on whole, -1 included, but its rate array
    // loses the leading 1.
    const struct {
        const char *name;
        // Each entry emits the page's signal directly, so the translation is tested apart from the
        // panels that normally fill the arrays.
        std::function<void()> send;
        QStringList calls;
    } cases[] = {
        {"muted volume", [&] { emit speakers->onApply_VC({0, -1}); }, {"headset_enable(SpeakersVC,1)"}},
        {"volume", [&] { emit speakers->onApply_VC({0, 40}); },
         {"headset_enable(SpeakersVC,0)", "headset_volume(40)"}},
        {"format", [&] { emit speakers->onApply_VC({1, 2, 1}); }, {"headset_values(SpeakersVCRate,1,2,1)"}},
        {"second-series volume", [&] { emit speakers->onCalderApply_VC({0, 40}); },
         {"calder_headset_enable(0)", "calder_headset_volume(40)"}},
        {"second-series mute", [&] { emit speakers->onCalderApply_VC({0, -1}); }, {"calder_headset_enable(1)"}},
        {"second-series format", [&] { emit speakers->onCalderApply_VC({1, 0, 0}); },
         {"calder_headset_format(1,0,0)"}},
        {"bass on", [&] { emit speakers->onApply_DB({4, 250}); },
         {"headset_enable(SpeakersDB,1)", "headset_values(SpeakersDB,4,250)"}},
        {"voice clarity on", [&] { emit speakers->onApply_VoC({3, 5}); },
         {"headset_enable(SpeakersVoC,1)", "headset_values(SpeakersVoC,3,5)"}},
        {"microphone rate", [&] { emit w.audio()->mic_page()->onApply({1, 1}); }, {"headset_mic_rate(1)"}},
        {"microphone levels", [&] { emit w.audio()->mic_page()->onApply({0, 30, -1}); }, {"headset_values(Mic,0,30,-1)"}},
        {"too short", [&] { emit speakers->onApply_VC({0}); }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what starting the window or the previous case recorded, so the comparison covers
        // this case alone. That matters most for the too-short array, which must produce no call.
        light->take();
        c.send();
        EXPECT_EQ(light->take(), c.calls);
    }
}

TEST_F(QuelmarTest, ASwitchedOffEffectIsOnlySwitchedOffAtItsApply)
{
    Quelmar &w = start();
    w.main_device_select_device_view_check_function(8);
    SpeakersView *speakers = w.audio()->speaker_page();
    speakers->replace(1);
    auto *surround = panel<SpeakersFragment_71S>(w, 1);
    light->take();
    // Surround starts switched on, so this click turns it off. Nothing may go to the headset until
    // the apply button is pressed, and then only the switch goes out, without the effect's values.
    surround->enableSwitch()->click();
    EXPECT_EQ(light->take(), QStringList{});
    surround->applyButton()->click();
    EXPECT_EQ(light->take(), QStringList{"headset_enable(Speakers71S,0)"});
    // Switched on again, the effect sends its switch first and its four values after it.
    surround->enableSwitch()->click();
    surround->applyButton()->click();
    EXPECT_EQ(light->take(),
              (QStringList{"headset_enable(Speakers71S,1)", "headset_values(Speakers71S,1,0,0,0)"}));
}

TEST_F(QuelmarTest, EqualizerApplyFollowsItsSwitch)
{
    Quelmar &w = start();
    EqualizerFragment *eq = w.audio()->equalizer_page()->fragment();
    light->take();
    eq->applyButton()->click();
    QStringList calls = light->take();
    // Stops the test on a wrong count, since the lines below index both entries.
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], "headset_enable(Equalizer,1)");
    EXPECT_TRUE(calls[1].startsWith("headset_values(Equalizer,")) << calls[1].toStdString();
    // This call must send nothing by itself: the next comparison covers everything since the last
    // take and allows only the disable from the apply.
    w.audio()->equalizer_page()->setFuncEnable(false);
    eq->applyButton()->click();
    EXPECT_EQ(light->take(), QStringList{"headset_enable(Equalizer,0)"});
}

TEST_F(QuelmarTest, HeadsetKeysStepTheVolumeSwitchSurroundAndTakeTheNextPreset)
{
    Quelmar &w = start();
    w.main_device_select_device_view_check_function(8);
    auto *volume = panel<SpeakersFragment_VC>(w, 0);
    light->take();
    // The volume starts at 50 and each key moves it by 2: code 1 gives 52, then code 2 twice gives
    // 48.
    emit light->Read_KeyCode(1);
    EXPECT_EQ(volume->volume()->value(), 52);
    emit light->Read_KeyCode(2);
    emit light->Read_KeyCode(2);
    EXPECT_EQ(volume->volume()->value(), 48);
    // Surround is on after the headset is chosen, so one press of this key leaves it off.
    emit light->Read_KeyCode(4);
    EXPECT_FALSE(w.audio()->speaker_page()->panel(1)->isEffectEnabled());
    emit light->Read_KeyCode(8);
    // Covers all the key codes sent so far: they change the pages without sending a headset
    // operation.
    EXPECT_EQ(light->take(), QStringList{});

    EqualizerFragment *eq = w.audio()->equalizer_page()->fragment();
    // Read before the key, because the expected preset is worked out from the one in use at that
    // moment.
    const int before = eq->currentPreset();
    emit light->Read_KeyCode(128);
    EXPECT_EQ(eq->currentPreset(), kv_profile::next_eq_preset(before));
    // Unlike the volume and surround keys, the preset key also sends the equalizer to the headset,
    // switch first.
    const QStringList calls = light->take();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], "headset_enable(Equalizer,1)");
}

TEST_F(QuelmarTest, TheFullReportReachesThePagesInOrder)
{
    Quelmar &w = start();
    w.main_device_select_device_view_check_function(8);
    readini store;
    // The files are written after the window and the headset are set up, so the presets checked at
    // the end can only come from a later read. Each file starts with its own number, which shows
    // up a preset loaded into the wrong row.
    for (int n = 1; n <= kv_profile::kEqPresets; ++n)
        ASSERT_TRUE(store.write_EQ_file(n, QStringLiteral("%1,1,2,3,4,5,6,7,8,9,99").arg(n)));
    emit light->Get_WirraPro_ALL_Data(full_report());

    auto *volume = panel<SpeakersFragment_VC>(w, 0);
    EXPECT_EQ(volume->volume()->value(), 64);
    EXPECT_FALSE(volume->muteSwitch()->isChecked());
    // The groups hold a position, not the reported number: 88200 is the third rate, choice 2, and
    // 24 bit is the second depth, choice 1.
    EXPECT_EQ(volume->rates()->choice(), 2);
    EXPECT_EQ(volume->bits()->choice(), 1);
    // The switch is set before the values: the reported mode and room stay.
    auto *surround = panel<SpeakersFragment_71S>(w, 1);
    EXPECT_TRUE(surround->isEffectEnabled());
    EXPECT_TRUE(surround->maxSwitch()->isChecked());
    EXPECT_TRUE(surround->modes()->at(1)->isChecked());
    EXPECT_TRUE(surround->rooms()->at(2)->isChecked());
    EXPECT_EQ(panel<SpeakersFragment_AB>(w, 2)->level()->value(), 5);
    auto *bass = panel<SpeakersFragment_DB>(w, 3);
    // An effect reported as off still takes its values: the bass switch goes off while level 7 and
    // the cut-off are set.
    EXPECT_FALSE(bass->isEffectEnabled());
    EXPECT_EQ(bass->level()->value(), 7);
    // The slider's value is not the frequency: the reported 300 Hz stands at 5.
    EXPECT_EQ(bass->cutOff()->value(), 5);
    EXPECT_EQ(panel<SpeakersFragment_SV>(w, 4)->level()->value(), 40);
    EXPECT_TRUE(panel<SpeakersFragment_SV>(w, 4)->speech());
    EXPECT_EQ(panel<SpeakersFragment_VoC>(w, 5)->noise()->value(), 15);

    MicFragment *mic = w.audio()->mic_page()->fragment();
    EXPECT_FALSE(mic->micMute()->isChecked());
    EXPECT_EQ(mic->mic()->value(), 33);
    EXPECT_TRUE(mic->monitorMute()->isChecked());
    EXPECT_EQ(mic->monitor()->value(), 44);
    EXPECT_EQ(mic->rateChoice(), 1);

    EXPECT_FALSE(w.audio()->equalizer_page()->isEqEnabled());
    // Files count from 1 and rows from 0, so row 2 holds file 3: bands 3, 1, 2 and so on up to 9.
    // The eleventh number in the file, 99, is not one of the ten bands.
    for (int row = 0; row < kv_profile::kEqPresets; ++row)
        EXPECT_EQ(w.audio()->equalizer_page()->fragment()->workingPreset(row),
                  (kv_profile::EqBands{{row + 1, 1, 2, 3, 4, 5, 6, 7, 8, 9}}));
}

TEST_F(QuelmarTest, ReportedChoicesAreMappedAndUnlistedOnesLeaveTheRecord)
{
    Quelmar &w = start();
    w.main_device_select_device_view_check_function(8);
    auto *volume = panel<SpeakersFragment_VC>(w, 0);
    auto *surround = panel<SpeakersFragment_71S>(w, 1);
    // Rates 44100, 48000, 88200 and 96000 map to choices 0 to 3, and 16 and 24 bit to 0 and 1.
    // Rooms run backwards: reported 2, 1, 0 become buttons 0, 1, 2.
    const struct {
        int rate, bits, room;
        int rateChoice, bitChoice, roomChoice;
    } cases[] = {
        {44100, 16, 2, 0, 0, 0},
        {48000, 24, 1, 1, 1, 1},
        {96000, 16, 0, 3, 0, 2},
        {88200, 24, 2, 2, 1, 0},
    };
    for (const auto &c : cases) {
        QVector<int> report = full_report();
        report[2] = c.rate;
        report[3] = c.bits;
        report[7] = c.room;
        emit light->Get_WirraPro_ALL_Data(report);
        EXPECT_EQ(volume->rates()->choice(), c.rateChoice) << c.rate;
        EXPECT_EQ(volume->bits()->choice(), c.bitChoice) << c.bits;
        EXPECT_TRUE(surround->rooms()->at(c.roomChoice)->isChecked()) << c.room;
    }
    // The record is reused without clearing: an unlisted rate leaves the field
    // as the last report's surround mode (1) filled it.
    QVector<int> report = full_report();
    report[2] = 32000;
    emit light->Get_WirraPro_ALL_Data(report);
    EXPECT_EQ(volume->rates()->choice(), 1);
}

TEST_F(QuelmarTest, AShortReportChangesNothing)
{
    Quelmar &w = start();
    w.main_device_select_device_view_check_function(8);
    QVector<int> report = full_report();
    // Leaves 24 of the 25 values, all valid in themselves. Each state checked below differs from
    // what the report carries (volume 50 against 64, bass on against off, microphone 50 against
    // 33, equalizer on against off), so a report applied in part would fail.
    report.removeLast();
    emit light->Get_WirraPro_ALL_Data(report);
    EXPECT_EQ(panel<SpeakersFragment_VC>(w, 0)->volume()->value(), 50);
    EXPECT_TRUE(w.audio()->speaker_page()->panel(3)->isEffectEnabled());
    EXPECT_EQ(w.audio()->mic_page()->fragment()->mic()->value(), 50);
    EXPECT_TRUE(w.audio()->equalizer_page()->isEqEnabled());
}

} // namespace
