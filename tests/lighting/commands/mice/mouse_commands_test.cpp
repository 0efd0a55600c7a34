// The series and co-branded mouse command objects on recording libraries:
// take-over, frames as one colour block, regions, music, stops and the
// settings relays with their conversions.
#include "mouse_fixture.h"

#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"

#include <QSignalSpy>

#include <functional>

namespace kv::commands::test {
namespace {

using kv::test::FakeWiredMouseLibrary;

// Drives the series and the co-branded mouse against fake libraries that record each call as text.
// A test makes a mouse with series(skin) or moravelMouse(), clears the recorded calls, runs one
// method and compares the call list or the colour block that came out. The clear matters because
// making a mouse already produces the take-over calls listed here. Colours are checked LED by LED,
// 18 for the series mouse and 27 for the co-branded one.
const QStringList kTakeOver{"scaningConnectedDevices()",
                            "activatingDevice(0)",
                            "SetMouseButtonCallBack()",
                            "SetMouseProfileDPICallBack()",
                            "SetMouseRGBColorCallBack()",
                            "SetSensorCalibrationCallBack()",
                            "SetButtonClickReportCallBack()",
                            "SetFirmwareUpdateCallBack()",
                            "LoadMouseProfileSetting(tables)",
                            "SetLEDSyncMode(1)",
                            "SetMouseProfile(0)"};

// The colour of LED i in a colour block.
QVector<int> rgbAt(const QVector<int> &block, int led) { return block.mid(3 * led, 3); }

using MouseFixtureTest = MouseFixture;

// Each combination of mouse and skin must reach exactly one library, or none for skin 2. All the
// libraries are checked in every case, so a take-over that strays to a second one fails too.
TEST_F(MouseFixtureTest, TakeOverReachesTheLibraryOfTheMouseAndSkin)
{
    struct Case {
        const char *what;
        // Held as a function so that the mouse is made inside the loop, after clearCalls, and its
        // take-over is the only thing recorded.
        std::function<void()> make;
        int takesOver;  // library index, -1: none
    };
    const Case cases[] = {
        {"series, skin 0", [this] { series(0); }, 0},
        {"series, skin 1", [this] { series(1); }, 1},
        {"series, skin 2", [this] { series(2); }, -1},
        {"co-branded", [this] { moravelMouse(); }, 2},
    };
    for (const Case &c : cases) {
        clearCalls();
        c.make();
        for (int i = 0; i < kv::mice::kWiredLibraryCount; ++i) {
            EXPECT_EQ(libraries[static_cast<std::size_t>(i)]->calls(), i == c.takesOver ? kTakeOver : QStringList{})
                << c.what << " library " << i;
        }
    }
}

TEST_F(MouseFixtureTest, ASkinsWrapperIsMadeOnceAndKept)
{
    // The skins go 1, 0 and back to 1. The return to skin 1 must reuse its first wrapper, so two
    // are found and not three.
    series(1);
    cmd->set_TrsMouseSkin(0);
    cmd->set_TrsMouseSkin(1);
    QObjectList wrappers;
    for (QObject *child : cmd->children()) {
        // The wrappers are children of the command object and are found by class name.
        if (child->inherits("usb_drive_write_mouse"))
            wrappers << child;
    }
    EXPECT_EQ(wrappers.size(), 2);
}

TEST_F(MouseFixtureTest, OneTickIsOneLibraryCallCarryingTheWholeFrame)
{
    struct Case {
        std::function<light_control_cmd_mouse *()> make;
        std::function<FakeWiredMouseLibrary &()> library;
        int leds;
    };
    // The return type of the library functions is written out because a lambda would otherwise
    // return the object by value and not a reference to the recording library.
    const Case cases[] = {
        {[this] { return series(1); }, [this]() -> FakeWiredMouseLibrary & { return edition(); }, 18},
        {[this] { return moravelMouse(); }, [this]() -> FakeWiredMouseLibrary & { return moravel(); }, 27},
    };
    for (const Case &c : cases) {
        light_control_cmd_mouse *m = c.make();
        // Every LED gets a colour of its own, so a swapped or shifted LED shows up. LED 26, for
        // example, gets 26, 126, 226, all still within a byte.
        for (int led = 0; led < c.leds; ++led)
            m->cmd_change_signle_color_function(led, led, 100 + led, 200 + (led % 50));
        // The series mouse has no LED 18 and above.
        m->cmd_change_signle_color_function(c.leds, 9, 9, 9);
        // Cleared after the painting, so the one call expected below belongs to the tick: changing
        // single colours fills the frame and the tick sends it.
        c.library().clear();
        m->send_cmd_timer_function();
        const auto blocks = c.library().colourBlocks();
        // Asserted, not just expected, because blocks[0] is read below.
        ASSERT_EQ(blocks.size(), 1) << c.leds;
        ASSERT_EQ(c.library().calls(), QStringList{"SetLEDSyncColors()"});
        for (int led = 0; led < c.leds; ++led)
            EXPECT_EQ(rgbAt(blocks[0], led), (QVector<int>{led, 100 + led, 200 + (led % 50)})) << led;
    }
}

TEST_F(MouseFixtureTest, TheSeriesMouseSendsNothingWithoutALibraryOfItsSkin)
{
    // Skin 2 has no library, so both a frame tick and a full paint must end quietly without a
    // call.
    series(2);
    cmd->send_cmd_timer_function();
    cmd->set_full_mouse_static_color(4, 1, 2, 3);
    for (auto &l : libraries)
        EXPECT_TRUE(l->calls().isEmpty());
}

// The same region number means different LEDs on the two mice: region 2 is LEDs 0 to 7 on the
// series mouse but 0 to 24 on the co-branded one. Region 4 is the whole mouse on both. Numbers
// without a region, such as 5 on the series mouse or 3 and -1 on the co-branded one, still send
// one block, all black.
TEST_F(MouseFixtureTest, RegionsPaintTheirLedsAndAMissingRegionPaintsNothingButStillSends)
{
    struct Case {
        bool seriesMouse;
        int region;
        QVector<int> lit;
    };
    // Both ends are included, so range(0, 7) gives eight LEDs.
    auto range = [](int first, int last) {
        QVector<int> v;
        for (int i = first; i <= last; ++i)
            v << i;
        return v;
    };
    const Case cases[] = {
        {true, 0, {17}},          {true, 1, {16}},         {true, 2, range(0, 7)},    {true, 3, range(8, 15)},
        {true, 4, range(0, 17)},  {true, 5, {}},           {false, 0, {26}},          {false, 1, {25}},
        {false, 2, range(0, 24)}, {false, 3, {}},          {false, 4, range(0, 26)},  {false, -1, {}},
    };
    for (const Case &c : cases) {
        // The mouse is made again for each case, so LEDs outside the region are expected black and
        // not in the colour of the case before.
        light_control_cmd_mouse *m = c.seriesMouse ? series(1) : moravelMouse();
        FakeWiredMouseLibrary &lib = c.seriesMouse ? edition() : moravel();
        lib.clear();
        m->set_full_mouse_static_color(c.region, 10, 20, 30);
        const auto blocks = lib.colourBlocks();
        ASSERT_EQ(blocks.size(), 1) << c.seriesMouse << " region " << c.region;
        const int leds = c.seriesMouse ? 18 : 27;
        for (int led = 0; led < leds; ++led) {
            const QVector<int> want = c.lit.contains(led) ? QVector<int>{10, 20, 30} : QVector<int>{0, 0, 0};
            EXPECT_EQ(rgbAt(blocks[0], led), want) << c.seriesMouse << " region " << c.region << " led " << led;
        }
    }
}

// A step lights only when the level is above its threshold: 10 lights just LED 17, and 11 adds
// LEDs 7 and 8. At 81 all 18 are lit.
TEST_F(MouseFixtureTest, TheMeterLightsTheStepsTheLevelExceeds)
{
    struct Case {
        int level;
        QVector<int> lit;  // series mouse LEDs lit, in their step's colour
    };
    const Case cases[] = {
        {0, {}},
        {10, {17}},
        {11, {17, 7, 8}},
        {81, {17, 7, 8, 6, 9, 4, 5, 10, 11, 3, 12, 2, 13, 1, 14, 0, 15, 16}},
    };
    const MusicColourTable colours = defaultMusicColours();
    // The step colour of each series LED.
    const int stepColour[18] = {4, 3, 3, 2, 2, 2, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 0};
    for (const Case &c : cases) {
        light_control_cmd_mouse *m = series(1);
        // Fills the frame with a colour first, so the zeros expected for unlit LEDs show that the
        // meter clears them.
        m->receiveSyncSingleRGB(1, 1, 1);
        m->setMusicMode(1);
        // The level is the fourth value of the list.
        m->runMusicMode({0, 0, 0, c.level, 0, 0});
        const FrameSnapshot frame = m->frame_snapshot();
        for (int led = 0; led < 18; ++led) {
            const auto &want = colours[static_cast<std::size_t>(stepColour[led])];
            const bool lit = c.lit.contains(led);
            EXPECT_EQ(frame.red(led), lit ? want[0] : 0) << c.level << " led " << led;
            EXPECT_EQ(frame.green(led), lit ? want[1] : 0) << c.level << " led " << led;
            EXPECT_EQ(frame.blue(led), lit ? want[2] : 0) << c.level << " led " << led;
        }
    }
}

TEST_F(MouseFixtureTest, LevelColoursScaleColourIModSixAndOtherModesPaintNothing)
{
    light_control_cmd_mouse *m = moravelMouse();
    m->setMusicMode(2);
    // Level 50 halves the colours, with the fraction cut off. LED 7 takes colour 1, since 7 mod 6
    // is 1.
    m->runMusicMode({0, 0, 0, 50});
    const MusicColourTable colours = defaultMusicColours();
    FrameSnapshot frame = m->frame_snapshot();
    for (int led = 0; led < 27; ++led) {
        const auto &c = colours[static_cast<std::size_t>(led % 6)];
        EXPECT_EQ(QVector<int>({frame.red(led), frame.green(led), frame.blue(led)}),
                  QVector<int>({c[0] / 2, c[1] / 2, c[2] / 2}))
            << led;
    }
    // A full fill puts 7 in every LED. Mode 3 must leave it there even with all levels at 100, and
    // the first and last LED stand for the rest.
    m->receiveSyncSingleRGB(7, 7, 7);
    m->setMusicMode(3);
    m->runMusicMode({100, 100, 100, 100});
    frame = m->frame_snapshot();
    EXPECT_EQ(frame.red(0), 7);
    EXPECT_EQ(frame.red(26), 7);
}

// The series mouse counts profiles from 0 and stops at 4, so page 1 becomes 0 and pages 5 and 6
// both become 4. The co-branded mouse passes page 3 on unchanged. Both write the settings after
// the switch, the co-branded one with an argument.
TEST_F(MouseFixtureTest, PageProfilesBecomeLibraryProfiles)
{
    struct Case {
        bool seriesMouse;
        int page;
        QStringList calls;
    };
    const Case cases[] = {
        {true, 1, {"SetMouseProfile(0)", "WriteSettingToMouse()"}},
        {true, 5, {"SetMouseProfile(4)", "WriteSettingToMouse()"}},
        {true, 6, {"SetMouseProfile(4)", "WriteSettingToMouse()"}},
        {false, 3, {"SetMouseProfile(3)", "WriteSettingToMouse(1)"}},
    };
    for (const Case &c : cases) {
        light_control_cmd_mouse *m = c.seriesMouse ? series(1) : moravelMouse();
        FakeWiredMouseLibrary &lib = c.seriesMouse ? edition() : moravel();
        lib.clear();
        m->mouse_change_profile_function(c.page);
        EXPECT_EQ(lib.calls(), c.calls) << c.page;
    }
}

TEST_F(MouseFixtureTest, PerformanceSettingsGoOutInOrderWithLinkedYAsX)
{
    light_control_cmd_mouse *m = moravelMouse();
    moravel().clear();
    // Six pairs of X and Y come first, then five single settings. A Y of -1 means it is linked to
    // X, so 800, -1 goes out as 800, 800. The 3 near the end goes out as a maximum level of 4, one
    // higher.
    const int s[kPerformanceInts] = {800, -1, 1600, 1700, 2400, -1, 3200, 3300, 4000, 4100, 4800, -1, 1, 2, 8, 3, 2};
    m->mouse_performanceView_function(s);
    // The settings are written to the mouse before the switch to the active level, which comes
    // last.
    EXPECT_EQ(moravel().calls(),
              (QStringList{"SetDPI(0,800,800)", "SetDPI(1,1600,1700)", "SetDPI(2,2400,2400)", "SetDPI(3,3200,3300)",
                           "SetDPI(4,4000,4100)", "SetDPI(5,4800,4800)", "SetAngleSnap(1)", "SetReportRate(2)",
                           "SetButtonDeBounce(8)", "SetDPIMaxLevel(4)", "WriteSettingToMouse(1)",
                           "SwitchDPIToLevel(2)"}));
    moravel().clear();
    // A list that is too short and a null pointer are both dropped whole; not even the pairs that
    // are present go out.
    m->mouse_performanceView_function(QVector<int>{800, 800});
    m->mouse_performanceView_function(nullptr);
    EXPECT_TRUE(moravel().calls().isEmpty());
}

TEST_F(MouseFixtureTest, SettingsRelaysCallTheWrapperOfTheSkin)
{
    light_control_cmd_mouse *m = series(0);
    plain().clear();
    // Two events, a press and a release, so the library is told of two. Their second value arrives
    // as the flag and their third as the delay.
    m->mouse_SetMacroFunction(3, 1, {{4, 1, 20}, {4, 0, 35}}, 2);
    m->mouse_set_Button(2, 9);
    m->mouse_reset_profile_function(3);
    m->mouse_WriteSetting();
    // The caller gives only 2 and 9 for the button; the two 800s are filled in on the way.
    EXPECT_EQ(plain().calls(), (QStringList{"SetMacroFunction(3,1,2,2)", "SetButtonFunction(2,9,800,800)",
                                            "SetMouseDefaultData(3)", "WriteSettingToMouse(1)"}));
    const auto macro = plain().lastMacroEvents();
    ASSERT_EQ(macro.size(), 2);
    EXPECT_EQ(macro[0].flag, 1);
    EXPECT_EQ(macro[1].delay, 35);
    EXPECT_TRUE(plain().lastMacroName().isEmpty());
    // Only the wrapper of the current skin may be called, so the library of skin 1 stays silent.
    EXPECT_TRUE(edition().calls().isEmpty());
}

TEST_F(MouseFixtureTest, FirmwareAnswersComeBackAsSignals)
{
    light_control_cmd_mouse *m = series(1);
    edition().clear();
    // The check result reaches the signal as a bool, so 1 becomes true, while the start result is
    // passed on as the number the library returned.
    edition().checkResult = 1;
    edition().startFirmwareResult = 0;
    // A spy records only what is emitted after it is made, so both come before the calls.
    QSignalSpy check(m, &light_control_cmd_mouse::return_CheckMouseFirmwareUpdate_cmd);
    QSignalSpy start(m, &light_control_cmd_mouse::return_StartFirmwareUpdate_cmd);
    m->mouse_CheckMouseFirmwareUpdate();
    m->mouse_StartFirmwareUpdate();
    ASSERT_EQ(check.size(), 1);
    EXPECT_TRUE(check.at(0).at(0).toBool());
    ASSERT_EQ(start.size(), 1);
    EXPECT_EQ(start.at(0).at(0).toInt(), 0);
    EXPECT_EQ(edition().calls(), (QStringList{"CheckMouseFirmwareUpdate()", "StartFirmwareUpdate()"}));

    light_control_cmd_mouse *co = moravelMouse();
    moravel().clear();
    QSignalSpy coStart(co, &light_control_cmd_mouse::return_StartFirmwareUpdate_cmd);
    co->mouse_CheckMouseFirmwareUpdate();
    co->mouse_StartFirmwareUpdate();
    EXPECT_EQ(moravel().calls(), (QStringList{"CheckMouseFirmwareUpdate(&0)", "StartFirmwareUpdate()"}));
    // The co-branded mouse starts the update but does not report the start result as a signal.
    EXPECT_EQ(coStart.size(), 0);
}

TEST_F(MouseFixtureTest, LibraryCallbacksAreReemittedByTheObject)
{
    light_control_cmd_mouse *m = moravelMouse();
    QSignalSpy profile(m, &light_control_cmd_mouse::return_ProfileDPICallBack_cmd);
    QSignalSpy click(m, &light_control_cmd_mouse::return_ButtonClickReportCallBack_cmd);
    QSignalSpy firmware(m, &light_control_cmd_mouse::return_SetFirmwareUpdateCallBack_cmd);
    moravel().profileDpi(2, 1, 800, 800);
    // A level of -1 is not passed on, so of these two callbacks just the first appears below.
    moravel().profileDpi(2, -1, 800, 800);
    moravel().click(1, 6);
    moravel().firmware(55);
    ASSERT_EQ(profile.size(), 1);
    // The signal carries the first two values only; the two 800s are dropped. The click likewise
    // passes on just its second value, 6.
    EXPECT_EQ(profile.at(0), (QList<QVariant>{2, 1}));
    ASSERT_EQ(click.size(), 1);
    EXPECT_EQ(click.at(0).at(0).toInt(), 6);
    ASSERT_EQ(firmware.size(), 1);
    EXPECT_EQ(firmware.at(0).at(0).toInt(), 55);
}

// Page modes 6 and 7 stop nothing, modes 1 and 5 stop the region named, and modes 3 and 12 stop
// all four whatever the region. Mode 0 is tried with region 4, the whole mouse, and stops all four
// too.
TEST_F(MouseFixtureTest, PageModesStopTheRegionsTheirEffectsRun)
{
    struct Case {
        int pageMode;
        int region;
        std::array<bool, 4> stillRunning;
    };
    const Case cases[] = {
        {6, 4, {true, true, true, true}},   {0, 4, {false, false, false, false}},
        {1, 2, {true, true, false, true}},  {5, 0, {false, true, true, true}},
        {3, 1, {false, false, false, false}}, {12, 0, {false, false, false, false}},
        {7, 4, {true, true, true, true}},
    };
    for (const Case &c : cases) {
        light_control_cmd_mouse *m = series(1);
        // Setting the pulse for region 4 is enough to run regions 0 to 3, without a separate start
        // call. The case of mode 6 confirms this, as it expects all four still running.
        ASSERT_TRUE(m->effect_call(kv::effects::effect_set(kv::effects::EffectZone::Main,
                                                           kv::effects::PulseRegionSettings{4, 1, 2, 255, 0, 0})));
        m->mouse_timer_stop_by_mode(c.pageMode, c.region);
        for (int r = 0; r < 4; ++r)
            EXPECT_EQ(m->effects().pulse()->mouse_region_running(r), c.stillRunning[static_cast<std::size_t>(r)])
                << "page mode " << c.pageMode << " region " << c.region << " -> " << r;
    }
}

TEST_F(MouseFixtureTest, TheFullPaintsStopTheFrameTimer)
{
    light_control_cmd_mouse *m = moravelMouse();
    m->start_timer();
    // Makes sure the timer runs first; otherwise the check after the paint would prove nothing.
    ASSERT_TRUE(m->frames().active());
    moravel().clear();
    m->set_led_full(5, 6, 7);
    EXPECT_FALSE(m->frames().active());
    // The paint sends its own block at once and does not rely on the timer it has just stopped.
    // LED 26 is the last of the 27.
    ASSERT_EQ(moravel().colourBlocks().size(), 1);
    EXPECT_EQ(rgbAt(moravel().colourBlocks()[0], 26), (QVector<int>{5, 6, 7}));
    // Started again because the paint above stopped it, so that customized_apply has a running
    // timer to stop.
    m->start_timer();
    m->customized_apply();
    EXPECT_FALSE(m->frames().active());
}

} // namespace
} // namespace kv::commands::test
