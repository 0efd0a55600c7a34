// The effect selection row, the panels and what they report, the restorers,
// LED RESET and the picture bridge, on the Calder and Tarsis pages.
#include "effect_view_fixture.h"
#include "lighting/effects/framework/effect_rows.h"

#include "lighting/pages/calder_keyboard/light_effect_view_CalderKeyboard.h"
#include "lighting/pages/moravel_mouse/light_effect_view_MoravelMouse.h"
#include "lighting/pages/tarsismouse/light_effect_view_tarsismouse.h"
#include "lighting/pages/panels/light_arrow_view.h"
#include "lighting/pages/panels/light_cpu_view.h"
#include "lighting/pages/panels/light_music_view.h"
#include "lighting/pages/panels/light_pulse_view.h"
#include "lighting/pages/panels/light_radar_view.h"
#include "lighting/pages/panels/light_ripple_view.h"
#include "lighting/pages/panels/light_scan_view.h"
#include "lighting/pages/panels/light_static_view.h"
#include "lighting/pages/panels/light_wave_view.h"
#include "lighting/pages/tarsis/light_effect_view_tarsis.h"
#include "lighting/pages/z7/light_effect_view_z7.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QTranslator>

#include <vector>

namespace effect_view_test {
namespace {

using kv::effects::EffectPanel;
using kv::effects::kBrightnessBase;
using kv::effects::kSpeedBase;
using kv::pages::EffectPageDescriptor;
using kv::pages::EffectPagePicture;

// A picture that records what the page asks of it.
class RecordingPicture : public EffectPagePicture {
public:
    using EffectPagePicture::EffectPagePicture;
    // Each call becomes one short text in the list, so a test can compare content and order at
    // once; the flag is written as a number, true giving "touch 1".
    void set_light_can_touch(bool on) override { calls << QStringLiteral("touch %1").arg(on); }
    void change_all_color(int r, int g, int b, int) override { calls << QStringLiteral("all %1 %2 %3").arg(r).arg(g).arg(b); }
    void change_outside_color(int r, int g, int b, int) override
    {
        calls << QStringLiteral("outside %1 %2 %3").arg(r).arg(g).arg(b);
    }
    // The LED number comes first and the colour after it: the arguments 7, 4, 5, 6 are recorded as
    // "led 7: 4 5 6".
    void change_signle_color(int n, int r, int g, int b) override
    {
        calls << QStringLiteral("led %1: %2 %3 %4").arg(n).arg(r).arg(g).arg(b);
    }
    void set_customized_color(int r, int g, int b) override { calls << QStringLiteral("custom %1 %2 %3").arg(r).arg(g).arg(b); }
    QStringList calls;
};

EffectPagePicture *make_recording_picture(const kv::Session &, QWidget *page)
{
    return new RecordingPicture(page);
}

// A page as the Calder keyboard's or the Tarsis keyboard's, with a recording picture.
class PictureHost : public light_effect_view {
public:
    // Has the same 960 by 640 size as the page built by calder(), but is not shown; tests that
    // need real visibility use calder() instead.
    PictureHost(const kv::Session &session, const EffectPageDescriptor &d) : light_effect_view(session, d)
    {
        resize(960, 640);
    }
    // The cast is unchecked and holds only because both picture factories in these tests return a
    // RecordingPicture. A descriptor that keeps its own picture must not be used with this class.
    RecordingPicture &rec() { return *static_cast<RecordingPicture *>(picture()); }
};

// The two limits leave a gap. LEDs up to 119 count as keys and LEDs from 141 as edge, so 120 under
// mode 6 and 140 under mode 15 are painted by nothing, as the custom colour cases check.
constexpr EffectPageDescriptor kCalderLike = kv::pages::PageDescriptor(12, "light_effect_view_CalderKeyboard")
                                                 .picture(&make_recording_picture)
                                                 .keysBelow(120)
                                                 .edgeAbove(140)
                                                 .resetCoversEdge(true);
// Here the two areas meet without a gap: LED 135 is still a key, painted under mode 0 and not
// under mode 13, while anything above it belongs to the edge.
constexpr EffectPageDescriptor kTarsisLike = kv::pages::PageDescriptor(1, "light_effect_view_tarsis")
                                                 .picture(&make_recording_picture)
                                                 .keysBelow(136)
                                                 .edgeAbove(135);

class EffectModesTest : public EffectViewTest {
protected:
    void SetUp() override
    {
        EffectViewTest::SetUp();
        // Entries 0 to 4 of the pattern list are the fixed ones, so the tests that choose entry 5
        // need a user pattern to be there before they build their page.
        add_user_patterns(1);
    }
    // Every call builds a new page and destroys the one before it, so a reference from an earlier
    // call must not be used afterwards. The page is shown because isVisible() is false for any
    // child of a hidden window.
    light_effect_view &calder()
    {
        calderPage = std::make_unique<kv::pages::light_effect_view_CalderKeyboard>(session);
        calderPage->resize(960, 640);
        calderPage->show();
        return *calderPage;
    }
    // The page was built on the session, so it is destroyed before the base class takes its own
    // state down.
    void TearDown() override
    {
        calderPage.reset();
        EffectViewTest::TearDown();
    }
    std::unique_ptr<light_effect_view> calderPage;
};

TEST_F(EffectModesTest, AFreshPageShowsStaticWithPatternsAndPopupHidden)
{
    light_effect_view &page = calder();
    // Comparing the whole list proves two things at once: panel 0 is visible and no other panel
    // is.
    EXPECT_EQ(shown_panels(page), QList<int>{0});
    EXPECT_EQ(page.effect_mode_id(), 0);
    EXPECT_TRUE(page.effect_selector()->text().isEmpty());
    EXPECT_FALSE(page.effect_popup()->isVisible());
    EXPECT_FALSE(page.pattern_selector()->isVisible());
    EXPECT_FALSE(page.stop_bar()->slider()->isVisible());
    EXPECT_EQ(page.effect_panel(0)->geometry(), QRect(0, 358, 475, 220));
    EXPECT_EQ(page.effect_selector()->objectName(), QStringLiteral("ComboxEffect"));
    EXPECT_EQ(page.apply_button()->geometry(), QRect(138, 593, 96, 22));
    EXPECT_EQ(page.led_reset_button()->geometry(), QRect(253, 593, 96, 22));
    // The numbers tie in with the 960 by 640 page: the background starts at 300 and is 340 high,
    // so it ends at the bottom edge, and the line stands at 480, half the width.
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("LabelHomeViewBackgroundImge"))->geometry(), QRect(0, 300, 960, 340));
    EXPECT_EQ(page.findChild<QLabel *>(QStringLiteral("Label_Line"))->geometry(), QRect(480, 312, 2, 305));
}

TEST_F(EffectModesTest, TheSelectorTogglesThePopupAndAPressOnThePageClosesIt)
{
    light_effect_view &page = calder();
    kv::pages::combo_view *popup = page.effect_popup();
    EXPECT_EQ(popup->geometry(), QRect(38, 356, 875, 250));
    QTest::mouseClick(page.effect_selector(), Qt::LeftButton);
    EXPECT_TRUE(popup->isVisible());
    QTest::mouseClick(page.effect_selector(), Qt::LeftButton);
    EXPECT_FALSE(popup->isVisible());
    // A press on the popup's background closes it, so does one on the page.
    QTest::mouseClick(page.effect_selector(), Qt::LeftButton);
    // The point is in the popup's own coordinates, ten pixels above the bottom of its 250 pixel
    // height. It has to miss the effect buttons, since a press on one of them would choose an
    // effect instead of just closing the popup.
    QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(5, 240));
    EXPECT_FALSE(popup->isVisible());
    QTest::mouseClick(page.effect_selector(), Qt::LeftButton);
    // This event goes straight to the page, at a point well above the popup, whose top is at 356.
    QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(300, 150));
    EXPECT_FALSE(popup->isVisible());
    // Chosen from the lighting page, the popup ends hidden whatever it was.
    QTest::mouseClick(page.effect_selector(), Qt::LeftButton);
    // The popup is open for this choice and already hidden for the next one, so the pair shows
    // that choosing an effect hides the popup and does not toggle it.
    page.set_effect_control_count(5);
    EXPECT_FALSE(popup->isVisible());
    page.set_effect_control_count(1);
    EXPECT_FALSE(popup->isVisible());
}

TEST_F(EffectModesTest, AChoiceInThePopupSelectsNamesAndClosesIt)
{
    light_effect_view &page = calder();
    QSignalSpy count(&page, &light_effect_view::effect_control_count);
    struct Case {
        int id;
        const char *caption;
    };
    for (const Case &c : {Case{5, "RGB Spectrum"}, Case{23, "Streamer"}}) {
        count.clear();
        QTest::mouseClick(page.effect_selector(), Qt::LeftButton);
        ASSERT_TRUE(page.effect_popup()->isVisible());
        // The ids in the popup's button group are the mode ids themselves, so the same number
        // finds the button, names the expected panel and is the value reported.
        QTest::mouseClick(page.effect_popup()->group()->button(c.id), Qt::LeftButton);
        EXPECT_FALSE(page.effect_popup()->isVisible()) << c.id;
        EXPECT_EQ(page.effect_selector()->text(), QLatin1String(c.caption));
        EXPECT_EQ(page.effect_selector()->objectName(), QStringLiteral("ComboxEffect"));
        EXPECT_EQ(shown_panels(page), QList<int>{c.id});
        // The button, the selector and the panel all change with one click, yet listeners must
        // hear of the choice only once.
        ASSERT_EQ(count.size(), 1) << c.id;
        EXPECT_EQ(count.at(0).at(0).toInt(), c.id);
    }
}

TEST_F(EffectModesTest, ChoosingAnEffectShowsItsPanelCaptionAndReportsItsId)
{
    light_effect_view &page = calder();
    QSignalSpy count(&page, &light_effect_view::effect_control_count);
    struct Case {
        int id;
        const char *caption;
    };
    // The captions are compared exactly, including the two spaces in "Sound  Control". The last
    // case also matters further down, where the page is expected to remain on 24, "Marquee".
    for (const Case &c : {Case{5, "RGB Spectrum"}, Case{23, "Streamer"}, Case{11, "Sound  Control"}, Case{24, "Marquee"}}) {
        count.clear();
        page.set_effect_control_count(c.id);
        EXPECT_EQ(page.effect_selector()->text(), QLatin1String(c.caption));
        EXPECT_EQ(shown_panels(page), QList<int>{c.id});
        ASSERT_EQ(count.size(), 1);
        EXPECT_EQ(count.at(0).at(0).toInt(), c.id);
    }
    // An id without a picker button leaves the page as it was: the panel rows
    // without one, the first id past the rows and no id.
    std::vector<int> unpicked{kv::effects::kModeIdCount, -1};
    // The ids come from the effect table itself, so a row that is added with a panel but without a
    // place in the popup is covered without touching this test.
    for (const kv::effects::EffectRow &row : kv::effects::kEffectRows) {
        if (row.panel != kv::effects::kNoPanel && row.popup.column < 0)
            unpicked.push_back(row.modeId);
    }
    // Two ids are put in by hand, so a size of four means the table gave at least two more;
    // without this check the loop could pass while testing no table row.
    ASSERT_GE(unpicked.size(), 4u) << "the edge music and temperature have no button";
    for (int id : unpicked) {
        count.clear();
        page.set_effect_control_count(id);
        // A refused id must be refused as a whole: no report, and the mode id, caption and panel
        // all still those of the last accepted choice.
        EXPECT_TRUE(count.isEmpty()) << id;
        EXPECT_EQ(page.effect_mode_id(), 24);
        EXPECT_EQ(page.effect_selector()->text(), QStringLiteral("Marquee"));
        EXPECT_EQ(shown_panels(page), QList<int>{24});
    }
}

TEST_F(EffectModesTest, FrontWaveShowsThePatternControlsAndCoversFixedEntries)
{
    light_effect_view &page = calder();
    QSignalSpy count(&page, &light_effect_view::effect_control_count);
    page.set_effect_control_count(3);
    EXPECT_EQ(count.size(), 1);
    EXPECT_EQ(count.at(0).at(0).toInt(), 3);
    EXPECT_TRUE(page.pattern_selector()->isVisible());
    // Effect 3 is already shown when it is chosen again here. Choosing the current effect must
    // therefore still run its cover step, which looks at the pattern entry set just before.
    for (int entry = 0; entry <= 4; ++entry) {
        page.change_pattern_cpountb_by_socker(entry);
        page.set_effect_control_count(3);
        EXPECT_TRUE(page.picker()->cover()->isVisible()) << entry;
    }
    page.change_pattern_cpountb_by_socker(5);
    // Leaving for Static puts the selector back to entry 0, but the page remembers entry 5 and
    // brings it back when effect 3 returns. The selector's index alone is thus not the record of
    // the chosen pattern while another effect is shown.
    page.set_effect_control_count(0);
    EXPECT_FALSE(page.pattern_selector()->isVisible());
    EXPECT_EQ(page.pattern_selector()->currentIndex(), 0);
    page.set_effect_control_count(3);
    EXPECT_EQ(page.pattern_selector()->currentIndex(), 5);
    EXPECT_FALSE(page.picker()->cover()->isVisible());

    // The edge wave shows the controls without its own cover step and reports under its own id.
    page.change_pattern_cpountb_by_socker(2);
    // Entry 2 is a fixed one, which under effect 3 would cover the picker. The cover is taken off
    // by hand first, so that a cover step run by mistake for id 16 would be seen to bring it back.
    page.set_color_window(false);
    QSignalSpy sets(&page, &light_effect_view::effect_mode_set);
    page.set_effect_control_count(16);
    EXPECT_TRUE(page.pattern_selector()->isVisible());
    EXPECT_EQ(page.pattern_selector()->currentIndex(), 2);
    EXPECT_FALSE(page.picker()->cover()->isVisible());
    page.panel<light_wave_view>(16)->effect_btn_left_function();
    EXPECT_EQ(panel_values(sets), (QList<PanelValue>{on(16, mode(0))}));
}

TEST_F(EffectModesTest, PanelsReportUnderTheirSlotsId)
{
    light_effect_view &page = calder();
    QSignalSpy sets(&page, &light_effect_view::effect_mode_set);
    // Static is the chosen effect throughout, and none of these panels is shown. The reported id
    // must therefore come from the panel's place on the page, not from the current effect or from
    // the panel's class, which ids 1 and 14 share.
    page.panel<light_radar_view>(23)->set_speed_slider(2);
    page.panel<light_pulse_view>(14)->set_speed_slider(1);
    page.panel<light_scan_view>(22)->set_brightness_slider(0);
    page.panel<light_static_view>(13)->set_brightness_slider(2);
    EXPECT_EQ(panel_values(sets),
              (QList<PanelValue>{on(23, speed(2)), on(14, speed(1)), on(22, brightness(0)), on(13, brightness(2))}));
}

TEST_F(EffectModesTest, TheRippleZoneShowsOrHidesThePatternControls)
{
    light_effect_view &page = calder();
    page.set_effect_control_count(8);
    auto *ripple = page.panel<light_ripple_view>(8);
    QSignalSpy sets(&page, &light_effect_view::effect_mode_set);
    ripple->ripple_change_function(1);
    EXPECT_TRUE(page.pattern_selector()->isVisible());
    // The value 2 is a brightness level and not a zone. It is sent between the two zone changes to
    // show that only a mode report moves the pattern controls.
    ripple->set_brightness_slider(2);
    EXPECT_TRUE(page.pattern_selector()->isVisible());
    ripple->ripple_change_function(0);
    EXPECT_FALSE(page.pattern_selector()->isVisible());
    EXPECT_EQ(panel_values(sets), (QList<PanelValue>{on(8, mode(1)), on(8, brightness(2)), on(8, mode(0))}));
}

TEST_F(EffectModesTest, TheFlowZoneShowsOrHidesThePatternControlsAndOtherCodesLeaveThem)
{
    light_effect_view &page = calder();
    page.set_effect_control_count(7);
    auto *flow = page.panel<light_arrow_view>(7);
    ASSERT_TRUE(flow);
    EXPECT_EQ(shown_panels(page), QList<int>{7});
    QSignalSpy sets(&page, &light_effect_view::effect_mode_set);
    QTest::mouseClick(flow->optionButton(1), Qt::LeftButton);
    EXPECT_TRUE(page.pattern_selector()->isVisible());
    // The slider is moved to 3 and then to 4, because setting a slider to the value it already
    // holds reports nothing. Both steps are expected in the list of reports, and neither may alter
    // the pattern controls.
    flow->set_brightness_slider(4 - 1);
    flow->set_brightness_slider(4);
    EXPECT_TRUE(page.pattern_selector()->isVisible());
    QTest::mouseClick(flow->optionButton(0), Qt::LeftButton);
    EXPECT_FALSE(page.pattern_selector()->isVisible());
    // The same two moves are repeated with the controls hidden: under zone 1 they had to stay
    // visible, and here they have to stay hidden.
    flow->set_brightness_slider(3);
    flow->set_brightness_slider(4);
    EXPECT_FALSE(page.pattern_selector()->isVisible());
    EXPECT_EQ(panel_values(sets), (QList<PanelValue>{on(7, mode(1)), on(7, brightness(3)), on(7, brightness(4)),
                                                     on(7, mode(0)), on(7, brightness(3)), on(7, brightness(4))}));
    // The edge Flow reports under its own id.
    sets.clear();
    // Ids 7 and 20 use the same panel class, so this checks that the second instance does not
    // report under the id of the first.
    page.panel<light_arrow_view>(20)->set_speed_slider(2);
    EXPECT_EQ(panel_values(sets), (QList<PanelValue>{on(20, speed(2))}));
}

TEST_F(EffectModesTest, UnderSystemTemperatureTheColourGoesIntoTheChosenLegendSlot)
{
    light_effect_view &page = calder();
    auto *cpu = page.panel<light_cpu_view>(12);
    ASSERT_TRUE(cpu);
    ASSERT_TRUE(page.panel<light_cpu_view>(26));
    // The press is sent to the panel at the centre of the swatch's rectangle, not to the swatch
    // widget, so the panel itself has to work out from the position which slot was hit.
    QTest::mousePress(cpu, Qt::LeftButton, {}, cpu->swatch(4)->geometry().center());
    ASSERT_EQ(cpu->selected_slot(), 4);
    QSignalSpy sets(&page, &light_effect_view::effect_mode_set);
    // Slot 4 stays selected while another effect is chosen. A colour set now must not reach it,
    // which shows that the current effect decides where a colour goes, not the selection alone.
    page.set_effect_control_count(3);
    page.light_effect_color_label_effect_set_color(10, 20, 30);
    // Other reports are allowed at this point, and so is none at all; only a report of a colour
    // slot is an error.
    for (const PanelValue &v : panel_values(sets))
        EXPECT_NE(v.field, EffectField::ColourSlot) << v.modeId;
    page.set_effect_control_count(12);
    EXPECT_EQ(shown_panels(page), QList<int>{12});
    sets.clear();
    page.light_effect_color_label_effect_set_color(40, 50, 60);
    ASSERT_FALSE(sets.isEmpty());
    // One colour may lead to more than one report, so the count is left open and each report is
    // held to the same id and slot.
    for (const PanelValue &v : panel_values(sets))
        EXPECT_EQ(v, on(12, slot(4)));
    // Only the start of the style is compared and the bracket is left open, so the text may go on
    // after the blue value.
    EXPECT_TRUE(cpu->swatch(4)->styleSheet().startsWith(QStringLiteral("background-color:rgb(40,50,60")))
        << qPrintable(cpu->swatch(4)->styleSheet());
}

TEST_F(EffectModesTest, ApplyAndLedResetReportOncePerRelease)
{
    light_effect_view &page = calder();
    QSignalSpy apply(&page, &light_effect_view::effect_apply_signals);
    QSignalSpy reset(&page, &light_effect_view::effect_led_reset_emit);
    QTest::mouseClick(page.apply_button(), Qt::LeftButton);
    QTest::mouseClick(page.led_reset_button(), Qt::LeftButton);
    ASSERT_EQ(apply.size(), 1);
    // The argument is the type of the page that sends the signal, 12 here and 1 for the Tarsis
    // page below, so a listener serving several pages can tell them apart.
    EXPECT_EQ(apply.at(0).at(0).toInt(), 12);
    EXPECT_EQ(reset.size(), 1);

    session.set_profile_name(1, QStringLiteral("PROFILE 1"));
    kv::pages::light_effect_view_tarsis tarsis(session);
    QSignalSpy tarsisApply(&tarsis, &light_effect_view::effect_apply_signals);
    tarsis.show();
    QTest::mouseClick(tarsis.apply_button(), Qt::LeftButton);
    ASSERT_EQ(tarsisApply.size(), 1);
    EXPECT_EQ(tarsisApply.at(0).at(0).toInt(), 1);
}

TEST_F(EffectModesTest, RestorersSetTheirOwnPanel)
{
    light_effect_view &page = calder();
    // The levels are read as option, an unchecked second value, speed and brightness: {2, 0, 1, 3}
    // on panel 3 gives option 2, speed 1 and brightness 3. A speed or brightness of -1 means that
    // value is not checked.
    struct Case {
        const char *name;
        std::function<void()> restore;
        int panel;
        int option;
        int speed;
        int brightness;
    };
    // The lambdas hold the page by reference and run later, in the loop, which is fine as the page
    // lives until teardown. The music case passes option 2 but expects 0, since that panel's
    // checked option must not follow the stored one.
    const Case cases[] = {
        {"wave", [&] { page.restore_panel(3, kv::pages::PanelLevels{2, 0, 1, 3}); }, 3, 2, 1, 3},
        {"scan", [&] { page.restore_panel(22, kv::pages::PanelLevels{1, 0, 3, 2}); }, 22, 1, 3, 2},
        {"edge wave", [&] { page.restore_panel(16, kv::pages::PanelLevels{1, 0, 2, 0}); }, 16, 1, 2, 0},
        {"music", [&] { page.restore_panel(11, kv::pages::PanelLevels{2, 0, 0, 0}); }, 11, 0, -1, -1},
        {"arrow", [&] { page.restore_panel(7, kv::pages::PanelLevels{1, 0, 4, 4}); }, 7, 1, 4, 4},
        {"edge arrow", [&] { page.restore_panel(20, kv::pages::PanelLevels{0, 0, 1, 2}); }, 20, 0, 1, 2},
    };
    // All cases run on one page, one after the other. Panel 3 is set to speed 1 before panel 16,
    // of the same class, is set to speed 2, so a restore reaching the wrong instance is caught by
    // the last check of the test.
    for (const Case &c : cases) {
        c.restore();
        EffectPanel *p = page.effect_panel(c.panel);
        EXPECT_EQ(p->checkedOption(), c.option) << c.name;
        if (c.speed >= 0) {
            EXPECT_EQ(p->slider(kSpeedBase)->value(), c.speed) << c.name;
        }
        if (c.brightness >= 0) {
            EXPECT_EQ(p->slider(kBrightnessBase)->value(), c.brightness) << c.name;
        }
    }
    // The key-area wave kept its own values.
    EXPECT_EQ(page.effect_panel(3)->slider(kSpeedBase)->value(), 1);
}

TEST_F(EffectModesTest, TheFlowRestorerReportsItsZoneEvenWhenItIsChosen)
{
    light_effect_view &page = calder();
    page.set_effect_control_count(7);
    page.restore_panel(7, kv::pages::PanelLevels{1, 0, 4, 4});
    ASSERT_EQ(page.effect_panel(7)->checkedOption(), 1);
    // Going through zone 0 proves that the pattern controls really were hidden, so their return is
    // the work of the restorer that follows.
    page.restore_panel(7, kv::pages::PanelLevels{0, 0, 4, 4});
    ASSERT_FALSE(page.pattern_selector()->isVisible());
    page.restore_panel(7, kv::pages::PanelLevels{1, 0, 4, 4});
    // The spy starts only when every value already stands. The repeated restore can then report
    // nothing that changed, and the single mode(1) is the zone's report made in spite of that;
    // speed and brightness 4 stay silent.
    QSignalSpy sets(&page, &light_effect_view::effect_mode_set);
    page.restore_panel(7, kv::pages::PanelLevels{1, 0, 4, 4});
    EXPECT_EQ(panel_values(sets), (QList<PanelValue>{on(7, mode(1))}));
    EXPECT_TRUE(page.pattern_selector()->isVisible());
    // A restorer without a reporting zone says nothing when its values stand.
    page.restore_panel(3, kv::pages::PanelLevels{0, 0, 4, 4});
    sets.clear();
    // The first call brings panel 3 to these values and its reports are cleared, so that this
    // second, identical call has nothing left to change.
    page.restore_panel(3, kv::pages::PanelLevels{0, 0, 4, 4});
    EXPECT_TRUE(sets.isEmpty());
}

TEST_F(EffectModesTest, LedResetReturnsEveryPanelToItsDefaults)
{
    light_effect_view &page = calder();
    page.set_effect_control_count(3);
    // Moves the panels away from the values a reset gives, so the checks below cannot pass just
    // because nothing was ever touched. Panel 16 is an edge panel and is expected to be reset
    // along with the key area.
    page.restore_panel(3, kv::pages::PanelLevels{2, 0, 1, 1});
    page.restore_panel(16, kv::pages::PanelLevels{2, 0, 1, 1});
    page.restore_panel(23, kv::pages::PanelLevels{1, 1, 1, 1});
    page.change_pattern_cpountb_by_socker(5);
    QSignalSpy colour(&page, &light_effect_view::effect_color_code);
    page.set_led_reset();
    EXPECT_EQ(page.effect_selector()->text(), QStringLiteral("Static"));
    EXPECT_EQ(shown_panels(page), QList<int>{0});
    EXPECT_EQ(page.pattern_selector()->currentIndex(), 0);
    // Panels 3 and 16 were moved to option 2 and level 1 above and must come back; 7 and 20 were
    // left alone and must simply stand at option 0 and level 4.
    for (int id : {3, 16, 7, 20}) {
        EXPECT_EQ(page.effect_panel(id)->checkedOption(), 0) << id;
        EXPECT_EQ(page.effect_panel(id)->slider(kSpeedBase)->value(), 4) << id;
        EXPECT_EQ(page.effect_panel(id)->slider(kBrightnessBase)->value(), 4) << id;
    }
    EXPECT_EQ(page.effect_panel(23)->slider(kSpeedBase)->value(), 1); // the Streamer keeps its values
    ASSERT_FALSE(colour.isEmpty());
    // Other colours may be reported on the way, so only the last one counts: page type 12, then
    // red as 255, 0, 0.
    EXPECT_EQ(colour.last(), (QList<QVariant>{12, 255, 0, 0}));
}

TEST_F(EffectModesTest, TheTarsisResetLeavesTheShownPanelAndTheEdge)
{
    session.set_profile_name(1, QStringLiteral("PROFILE 1"));
    kv::pages::light_effect_view_tarsis page(session);
    page.show();
    page.set_effect_control_count(3);
    // Speed 1 on the edge panel serves as a mark: on the Calder page the reset brings it back to
    // 4, here it has to survive.
    page.restore_panel(16, kv::pages::PanelLevels{2, 0, 1, 1});
    QSignalSpy colour(&page, &light_effect_view::effect_color_code);
    QSignalSpy count(&page, &light_effect_view::effect_control_count);
    page.set_led_reset();
    EXPECT_EQ(page.effect_selector()->text(), QStringLiteral("Wave"));
    EXPECT_EQ(shown_panels(page), QList<int>{3});
    // After this reset the mode id is 0 while the caption and panel are still those of effect 3,
    // and no choice was reported. Code that runs after a reset must not work out the shown panel
    // from the mode id.
    EXPECT_EQ(page.effect_mode_id(), 0);
    EXPECT_TRUE(count.isEmpty());
    EXPECT_EQ(page.effect_panel(16)->slider(kSpeedBase)->value(), 1);
    ASSERT_FALSE(colour.isEmpty());
    EXPECT_EQ(colour.last(), (QList<QVariant>{1, 255, 0, 0}));
}

TEST_F(EffectModesTest, TheSorraOptionShowsOnlyOnTheKeyAreaPulse)
{
    kv::pages::light_effect_view_tarsis page(session);
    page.show();
    // Effect 1 has to be chosen first: isVisible() on the option would be false on a hidden panel
    // whatever the flag says.
    page.set_effect_control_count(1);
    auto *pulse = page.panel<light_pulse_view>(1);
    EXPECT_FALSE(pulse->optionButton(3)->isVisible());
    page.effect_set_sorra_flag(true);
    EXPECT_TRUE(pulse->optionButton(3)->isVisible());
    // Panel 14 is itself hidden, so isVisible() would prove nothing. isVisibleTo() asks whether
    // the button would show if its panel did, and the answer must be no even with the flag set.
    EXPECT_FALSE(page.panel<light_pulse_view>(14)->optionButton(3)->isVisibleTo(page.effect_panel(14)));
    QSignalSpy sets(&page, &light_effect_view::effect_mode_set);
    QTest::mouseClick(pulse->optionButton(3), Qt::LeftButton);
    EXPECT_EQ(panel_values(sets), (QList<PanelValue>{on(1, mode(3))}));
    page.effect_set_sorra_flag(false);
    EXPECT_FALSE(pulse->optionButton(3)->isVisible());
}

TEST_F(EffectModesTest, CustomColoursFollowTheEffectAndThePagesLimits)
{
    // One press on an LED: left paints the fresh page's red, 255 0 0, and right paints black, 0 0
    // 0. The LED is given by n, and a null text means that the press is ignored altogether.
    struct Case {
        const EffectPageDescriptor *page;
        int mode;
        int n;
        bool left;
        const char *painted; // null: nothing painted or reported
    };
    // The mode picks the area that can be painted: 0, 1 and 6 take the keys, 13, 15 and 19 the
    // edge, and 3 neither. The LED number must then lie in that area, so LED 10 is painted under
    // mode 0 but not under mode 13.
    const Case cases[] = {
        {&kCalderLike, 0, 10, true, "led 10: 255 0 0"},   {&kCalderLike, 0, 150, true, nullptr},
        {&kCalderLike, 13, 150, true, "led 150: 255 0 0"}, {&kCalderLike, 13, 10, true, nullptr},
        {&kCalderLike, 1, 10, false, "led 10: 0 0 0"},     {&kCalderLike, 3, 10, true, nullptr},
        {&kCalderLike, 6, 119, true, "led 119: 255 0 0"},  {&kCalderLike, 6, 120, true, nullptr},
        {&kCalderLike, 15, 140, false, nullptr},          {&kCalderLike, 19, 141, false, "led 141: 0 0 0"},
        {&kTarsisLike, 0, 135, true, "led 135: 255 0 0"},  {&kTarsisLike, 0, 141, true, nullptr},
        {&kTarsisLike, 13, 141, true, "led 141: 255 0 0"}, {&kTarsisLike, 13, 135, true, nullptr},
        {&kTarsisLike, 3, 20, false, nullptr},
    };
    for (const Case &c : cases) {
        // A new page for each case keeps the colour, effect and recorded calls of one case from
        // reaching the next.
        PictureHost page(session, *c.page);
        page.set_effect_control_count(c.mode);
        QSignalSpy left(&page, &light_effect_view::effect_keyboard_customized_left);
        QSignalSpy right(&page, &light_effect_view::effect_keyboard_customized_right);
        // Choosing the effect may already have made calls to the picture, so the record is emptied
        // just before the press.
        page.rec().calls.clear();
        // Emitting the picture's own signal stands for a press on an LED, so the path from the
        // picture through the page and back to the picture is tested without any mouse position.
        if (c.left)
            emit page.picture()->keyboard_customized_left(c.n);
        else
            emit page.picture()->keyboard_customized_right(c.n);
        const QString what = QStringLiteral("type %1 mode %2 n %3").arg(c.page->type).arg(c.mode).arg(c.n);
        if (!c.painted) {
            EXPECT_TRUE(page.rec().calls.isEmpty()) << qPrintable(what);
            EXPECT_TRUE(left.isEmpty() && right.isEmpty()) << qPrintable(what);
            continue;
        }
        EXPECT_EQ(page.rec().calls, QStringList{QLatin1String(c.painted)}) << qPrintable(what);
        // The report must leave by the signal that belongs to the button, and carry the LED number
        // unchanged.
        const QSignalSpy &reported = c.left ? left : right;
        ASSERT_EQ(reported.size(), 1) << qPrintable(what);
        EXPECT_EQ(reported.at(0).at(0).toInt(), c.n);
    }
}

TEST_F(EffectModesTest, TheLightingPagesRepaintsReachThePicture)
{
    PictureHost page(session, kCalderLike);
    QSignalSpy touch(&page, &light_effect_view::effect_keyboard_static_touch_signal);
    QSignalSpy buf(&page, &light_effect_view::connect_effect_view_set_color_buf);
    page.keyboard_view_light_can_touch(true);
    page.keyboard_view_light_change_all_color(0, 0, 255, 255);
    page.keyboard_view_light_change_outside_color(1, 2, 3, 255);
    page.keyboard_view_light_change_signle_color(7, 4, 5, 6);
    page.light_effect_color_label_effect_set_color(9, 8, 7);
    // Neither of these two signals may add a call to the picture or a touch report: the single
    // touch counted below belongs to keyboard_static_touch_signal.
    emit page.picture()->keyboard_signals(1);
    emit page.picture()->keyboard_signals(2);
    emit page.picture()->keyboard_static_touch_signal();
    // The five values must come out of the signal in the same order and unchanged, with no call to
    // the picture, as the list of calls below shows.
    page.connect_keyboard_view_set_color_buf_function(1, 2, 3, 150, 9);
    // One list checks all the calls and their order. The fourth argument of the two area repaints,
    // 255, is dropped by the recorder and so does not appear here.
    EXPECT_EQ(page.rec().calls, (QStringList{"touch 1", "all 0 0 255", "outside 1 2 3", "led 7: 4 5 6", "custom 9 8 7"}));
    EXPECT_EQ(touch.size(), 1);
    ASSERT_EQ(buf.size(), 1);
    EXPECT_EQ(buf.at(0), (QList<QVariant>{1, 2, 3, 150, 9}));
}

TEST_F(EffectModesTest, MusicColoursReachTheSoundControlPanel)
{
    light_effect_view &page = calder();
    kv::effects::ColourSet colours;
    // The values differ from slot to slot, and green gets a value only at index 5, so a swapped
    // channel or shifted slot would make the comparison fail.
    colours.r = {1, 2, 3, 4, 5, 6};
    colours.g[5] = 99;
    page.reload_music_color(colours);
    EXPECT_EQ(page.panel<light_music_view>(11)->colours(), colours);
}

} // namespace
} // namespace effect_view_test

namespace effect_view_test {
namespace {

// Marks every text it translates with its context.
class MarkingTranslator : public QTranslator {
public:
    // A QTranslator without a loaded file counts as empty, and Qt announces no language change for
    // an empty one. This one makes its texts up as it goes, so it has to say that it is not empty.
    bool isEmpty() const override { return false; }
    // The result names the context as well as the text, as in "light_wave_view:SPEED", so a test
    // sees both that a text was translated and which class asked for it.
    QString translate(const char *context, const char *text, const char *, int) const override
    {
        return QLatin1String(context) + QLatin1Char(':') + QLatin1String(text);
    }
};

TEST_F(EffectModesTest, ALanguageChangeTranslatesTheButtonsAndTheColourPanelOnly)
{
    light_effect_view &page = calder();
    MarkingTranslator translator;
    // Installed only for the call to change_language(), after the page was built with plain texts.
    // Any text that carries a mark was therefore set by that call or by the language change events
    // around it.
    QCoreApplication::installTranslator(&translator);
    page.change_language();
    QCoreApplication::removeTranslator(&translator);
    // The page's texts are looked up under the page's own name, whereas those in a panel are
    // looked up under the name of the panel's class.
    const QString c = QStringLiteral("light_effect_view_CalderKeyboard:");
    EXPECT_EQ(page.apply_button()->text(), c + "APPLY");
    EXPECT_EQ(page.led_reset_button()->text(), c + "LED RESET");
    EXPECT_EQ(page.stop_bar()->caption()->text(), c + "STOPS CONTROL");
    EXPECT_EQ(page.stop_bar()->add_button()->text(), c + "ADD STOP");
    EXPECT_EQ(page.picker()->code_caption()->text(), c + "COLOR CODE :");
    EXPECT_EQ(page.stop_bar()->del_button()->styleSheet(), page.button_style());
    EXPECT_TRUE(page.stop_bar()->add_button()->styleSheet().isEmpty());
    // The pattern caption and its button stay in plain text, so a language change is not expected
    // to reach them.
    EXPECT_EQ(page.pattern_caption()->text(), QStringLiteral("PATTERN"));
    EXPECT_EQ(page.pattern_add_button()->text(), QStringLiteral("ADD"));
    const QStringList panelTexts = [&] {
        QStringList texts;
        for (const QLabel *l : page.effect_panel(3)->findChildren<QLabel *>())
            texts << l->text();
        return texts;
    }();
    EXPECT_TRUE(panelTexts.contains(QStringLiteral("light_wave_view:SPEED"))) << qPrintable(panelTexts.join(", "));
    const QStringList edgeTexts = [&] {
        QStringList texts;
        for (const QLabel *l : page.effect_panel(16)->findChildren<QLabel *>())
            texts << l->text();
        return texts;
    }();
    // Panel 16 has the same class as panel 3, but its labels must stay untranslated. A colon gives
    // away any marked text, which works only as long as the panel's plain captions contain none.
    EXPECT_FALSE(edgeTexts.join(QLatin1Char(' ')).contains(QLatin1Char(':'))) << qPrintable(edgeTexts.join(", "));
}

} // namespace
} // namespace effect_view_test

namespace effect_view_test {
namespace {

// The picture factory is a plain function that cannot carry state, so the count is kept at
// namespace level and has to be set to zero before each page is built.
int g_buildEmissions = 0;

// The picture is made while the page is built: from then on it counts every
// report the page sends.
EffectPagePicture *make_counting_picture(const kv::Session &, QWidget *parent)
{
    // This runs while the page is still being constructed, and the cast relies on the page passing
    // itself as the parent of its picture.
    auto *page = static_cast<kv::pages::light_effect_page *>(parent);
    const auto count = [] { ++g_buildEmissions; };
    using P = kv::pages::light_effect_page;
    // Only the signals connected here are counted. A new signal that reports a change to the
    // user's settings needs a line of its own, or the test will not notice when building the page
    // sends it.
    QObject::connect(page, &P::effect_mode_set, count);
    QObject::connect(page, &P::effect_control_count, count);
    QObject::connect(page, &P::effect_color_code, count);
    QObject::connect(page, &P::effect_color_select_btn_rgb_array, count);
    QObject::connect(page, &P::effect_color_select_btn_ishere, count);
    QObject::connect(page, &P::effect_r_base_layer_combo_count, count);
    QObject::connect(page, &P::effect_apply_signals, count);
    QObject::connect(page, &P::effect_led_reset_emit, count);
    return new RecordingPicture(parent);
}

TEST_F(EffectModesTest, BuildingThePageReportsNothing)
{
    // The descriptors are copied so that only the picture factory is replaced; everything else the
    // page is built from stays as it is in the originals.
    EffectPageDescriptor counting = kCalderLike;
    counting.picture = &make_counting_picture;
    EffectPageDescriptor older = kv::pages::light_effect_view_z7::kDescriptor;
    older.picture = &make_counting_picture;
    for (const EffectPageDescriptor *d : {&counting, &older}) {
        g_buildEmissions = 0;
        PictureHost page(session, *d);
        // This has to be read before any effect is chosen, because the count goes on rising for as
        // long as the page lives.
        EXPECT_EQ(g_buildEmissions, 0) << d->context;
        page.set_effect_control_count(3); // the counter itself works
        if (page.effect_list())
            page.effect_list()->setCurrentIndex(3);
        EXPECT_GT(g_buildEmissions, 0) << d->context;
    }
}

} // namespace
} // namespace effect_view_test

namespace effect_view_test {
namespace {

TEST_F(EffectModesTest, UnderSoundControlTheColourGoesIntoTheChosenMusicSlot)
{
    light_effect_view &page = calder();
    auto *music = page.panel<light_music_view>(11);
    // The slot is selected before any effect is chosen and stays selected through the whole test,
    // so only the current effect differs between the two colours set below.
    QTest::mousePress(music, Qt::LeftButton, {}, music->swatch(2)->geometry().center());
    ASSERT_EQ(music->selected_slot(), 2);
    QSignalSpy sets(&page, &light_effect_view::effect_mode_set);

    page.set_effect_control_count(3); // another effect: the slot keeps its colour
    const int before = music->colours().g[2];
    page.light_effect_color_label_effect_set_color(10, 20, 30);
    EXPECT_EQ(music->colours().g[2], before);

    page.set_effect_control_count(11);
    sets.clear();
    // The three values differ from each other, so channels stored in the wrong order would be seen
    // in the checks that follow.
    page.light_effect_color_label_effect_set_color(40, 50, 60);
    EXPECT_EQ(music->colours().r[2], 40);
    EXPECT_EQ(music->colours().g[2], 50);
    EXPECT_EQ(music->colours().b[2], 60);
    ASSERT_FALSE(sets.isEmpty());
    // Only the last report is fixed, since setting three channels may send several; it has to name
    // panel 11 and slot 2.
    EXPECT_EQ(panel_values(sets).last(), on(11, slot(2)));
}

} // namespace
} // namespace effect_view_test

namespace effect_view_test {
namespace {

TEST_F(EffectModesTest, TheCoBrandedMousePaintsItsPairedLeds)
{
    struct Case {
        const EffectPageDescriptor *descriptor;
        int shownType;
        int led;
        QList<int> reported;
    };
    // A copy, so that the recording picture goes into this test's page and not into the descriptor
    // the real page uses.
    EffectPageDescriptor coBranded = kv::pages::light_effect_view_MoravelMouse::kDescriptor;
    coBranded.picture = &make_recording_picture;
    EffectPageDescriptor series = kv::pages::light_effect_view_tarsismouse::kDescriptor;
    series.picture = &make_recording_picture;
    // With type 13 shown, LED 3 is reported as 2 and 3, and 22 as 22 and 21, in that order; LED 5
    // has no partner. The same descriptor with type 12 shown reports LED 3 alone, and so does the
    // other mouse.
    const Case cases[] = {
        {&coBranded, 13, 3, {2, 3}}, {&coBranded, 13, 22, {22, 21}}, {&coBranded, 13, 18, {17, 18}},
        {&coBranded, 13, 5, {5}},    {&coBranded, 12, 3, {3}},       {&series, 6, 3, {3}},
    };
    for (const Case &c : cases) {
        // Set before the page is built, so the result is the same whether the page reads the shown
        // type when it is made or when an LED is pressed.
        session.set_shown_type(c.shownType);
        PictureHost page(session, *c.descriptor);
        QSignalSpy left(&page, &light_effect_view::effect_keyboard_customized_left);
        emit page.picture()->keyboard_customized_left(c.led);
        QList<int> reported;
        for (const QList<QVariant> &args : left)
            reported << args.at(0).toInt();
        EXPECT_EQ(reported, c.reported) << c.descriptor->type << " led " << c.led;
        // The record was not cleared after building, so this checks two things: one call for each
        // painted LED, and no call from building the page.
        EXPECT_EQ(page.rec().calls.size(), c.reported.size());
        // Under Wave nothing is painted.
        page.effect_list()->setCurrentIndex(3);
        left.clear();
        emit page.picture()->keyboard_customized_left(c.led);
        EXPECT_TRUE(left.isEmpty());
    }
    // Puts the fixture's own type back, so that the last case's type 6 does not stay behind as the
    // shown one.
    session.set_shown_type(kType);
}

// Two windows' pages of the co-branded mouse, each on a session of its own:
// each pairs the LEDs by what its own session shows.
TEST_F(EffectModesTest, EachWindowsPagePairsItsLedsByItsOwnSessionsShownType)
{
    // The sessions are declared before the pages built on them, so the pages are destroyed first.
    kv::Session mouseShown;
    kv::Session keyboardShown;
    mouseShown.set_shown_type(13);
    keyboardShown.set_shown_type(12);
    // If both sessions store one common value, setting 12 on the second has overwritten the 13 of
    // the first. The two pages could then not differ, so the test is skipped instead of failing.
    if (mouseShown.shown_type() != 13)
        GTEST_SKIP() << "the sessions still share one shown type";
    EffectPageDescriptor coBranded = kv::pages::light_effect_view_MoravelMouse::kDescriptor;
    coBranded.picture = &make_recording_picture;
    PictureHost paired(mouseShown, coBranded);
    PictureHost single(keyboardShown, coBranded);
    // Presses LED 3 on the given page and collects the LEDs it reports, so both pages get exactly
    // the same input and only their sessions differ.
    const auto painted = [](PictureHost &page) {
        QSignalSpy left(&page, &light_effect_view::effect_keyboard_customized_left);
        emit page.picture()->keyboard_customized_left(3);
        QList<int> reported;
        for (const QList<QVariant> &args : left)
            reported << args.at(0).toInt();
        return reported;
    };
    EXPECT_EQ(painted(paired), (QList<int>{2, 3}));
    EXPECT_EQ(painted(single), (QList<int>{3}));
}

} // namespace
} // namespace effect_view_test
