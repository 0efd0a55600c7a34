// The lighting page's mouse operations reach a mouse command object through
// its port.
#include "mouse_fixture.h"

#include "lighting/commands/light_control_cmd_CalderMouseWIFI.h"
#include "lighting/effects/pulse/light_pulse_cmd.h"

#include "lighting/pages/models/light_cmd_family_port.h"

#include <QSignalSpy>

namespace kv::commands::test {
namespace {

// The session declared here hides the fixture's member of the same name, so the ports below run on
// this one, while the inherited TearDown resets the shown type of the other.
class MousePort : public MouseFixture {
protected:
    // The window's session the ports are handed.
    kv::Session session;
};

TEST_F(MousePort, TheHubsMouseOperationsReachTheObject)
{
    // The port takes ownership of the command object, but the recording libraries stay shared with
    // the fixture, so the test can still inspect them behind the port.
    kv::pages::light_cmd_family_port port(std::make_unique<light_control_cmd_trsmouse>(source()), session);
    port.start(false);
    // The main window's skin call comes before the hand-over, which has no handle.
    port.call(kv::pages::dev::MouseSkin{1});
    port.call(kv::pages::dev::UsbHandle{});
    // Skin 1 has directed the hand-over to edition(), so its profile call is recorded there. The
    // log is cleared next, which leaves the colour call as the only source of a colour block.
    EXPECT_EQ(edition().callsOf("SetMouseProfile("), QStringList{"SetMouseProfile(0)"});
    edition().clear();
    port.call(kv::pages::dev::RegionColour{0, 1, 2, 3});
    ASSERT_EQ(edition().colourBlocks().size(), 1);
    // The colour given for region 0 is found at ints 51, 52 and 53 of the block, in the order red,
    // green, blue.
    EXPECT_EQ(edition().colourBlocks()[0].mid(51, 3), (QVector<int>{1, 2, 3}));

    // The cast is unchecked and holds only because this port was built on a mouse object; the
    // pointer is borrowed from the port.
    auto *mouse = static_cast<light_control_cmd_mouse *>(port.object());
    // A pulse set for region 4 runs regions 2 and 3 separately: stopping 3 leaves 2 running until
    // MouseModeStop{0, 4} ends it too.
    port.effect(kv::effects::effect_set(kv::effects::EffectZone::Main,
                                          kv::effects::PulseRegionSettings{4, 1, 2, 255, 0, 0}));
    ASSERT_TRUE(mouse->effects().pulse()->mouse_region_running(3));
    port.call(kv::pages::dev::RegionTimerStop{3});
    EXPECT_FALSE(mouse->effects().pulse()->mouse_region_running(3));
    EXPECT_TRUE(mouse->effects().pulse()->mouse_region_running(2));
    port.call(kv::pages::dev::MouseModeStop{0, 4});
    EXPECT_FALSE(mouse->effects().pulse()->mouse_region_running(2));
    port.shutdown();
}

TEST_F(MousePort, AFirmwareUpdateStartsThroughThePortAndItsAnswersComeBack)
{
    struct Case {
        const char *what;
        bool library;
        int result;          // the library's answer to the start
        QList<int> answers;  // what the port reports
    };
    const Case cases[] = {
        {"started", true, 1, {1}},
        {"refused", true, 0, {0}},
        {"no library", false, 0, {0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The recording library outlives each turn's port, so its log and its planned answer are
        // set afresh for every case.
        edition().clear();
        edition().startFirmwareResult = c.result;
        // Both getters return null pointers, which leaves the object without a library to ask. The
        // port must still report 0, just as it does for a refusal.
        MouseLibrarySource none{[](kv::mice::WiredLibraryId) { return std::shared_ptr<kv::mice::WiredMouseLibrary>(); },
                                [] { return std::shared_ptr<kv::mice::WirelessMouseLibrary>(); }};
        kv::pages::light_cmd_family_port port(
            std::make_unique<light_control_cmd_trsmouse>(c.library ? source() : none), session);
        port.start(false);
        port.call(kv::pages::dev::MouseSkin{1});
        port.call(kv::pages::dev::UsbHandle{});
        // The spies have to exist before the request, because the object runs in this thread and
        // may answer while service() is still running.
        QSignalSpy answer(&port, &kv::pages::light_cmd_port::return_StartFirmwareUpdate_cmd);
        QSignalSpy progress(&port, &kv::pages::light_cmd_port::return_SetFirmwareUpdateCallBack_cmd);
        port.service(kv::pages::svc::MouseFirmwareUpdate{});
        QList<int> answers;
        for (const QList<QVariant> &a : answer)
            answers << a.at(0).toInt();
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(edition().callsOf("StartFirmwareUpdate(").size(), c.library ? 1 : 0);
        if (c.library) {
            // Progress arrives by the callback registered during the hand-over and leaves by a
            // signal of its own, apart from the answer to the start.
            edition().firmware(55);
            ASSERT_EQ(progress.size(), 1);
            EXPECT_EQ(progress.at(0).at(0).toInt(), 55);
        }
        port.shutdown();
    }
    // A model that does not answer a start still answers a refused one.
    moravel().startFirmwareResult = 0;
    kv::pages::light_cmd_family_port port(std::make_unique<light_control_cmd_MoravelMouse>(source()), session);
    port.start(false);
    port.call(kv::pages::dev::UsbHandle{});
    QSignalSpy answer(&port, &kv::pages::light_cmd_port::return_StartFirmwareUpdate_cmd);
    port.service(kv::pages::svc::MouseFirmwareUpdate{});
    ASSERT_EQ(answer.size(), 1);
    EXPECT_EQ(answer.at(0).at(0).toInt(), 0);
    port.shutdown();
}

TEST_F(MousePort, ButtonAssignmentCallsReachTheLibraryAndClicksComeBack)
{
    kv::pages::light_cmd_family_port port(std::make_unique<light_control_cmd_MoravelMouse>(source()), session);
    port.start(false);
    port.call(kv::pages::dev::UsbHandle{});
    moravel().clear();
    namespace svc = kv::pages::svc;
    port.service(svc::MouseButton{141, 161});
    port.service(svc::MouseWrite{});
    // The two macro events become the count 2 in SetMacroFunction(137,3,2,7); the events
    // themselves are checked through lastMacroEvents() below.
    port.service(svc::MouseMacro{137, 3, {{5, 0, 50}, {5, 1, 300}}, 7});
    port.service(svc::MouseProfile{2});
    port.service(svc::MouseProfileReset{3});
    // Five requests give six calls, because WriteSettingToMouse(1) also appears between the
    // profile choice and the reset. The reset of profile 3 reaches the library as 2.
    EXPECT_EQ(moravel().calls(), (QStringList{"SetButtonFunction(141,161,800,800)", "WriteSettingToMouse(1)",
                                              "SetMacroFunction(137,3,2,7)", "SetMouseProfile(2)",
                                              "WriteSettingToMouse(1)", "SetMouseDefaultData(2)"}));
    const auto events = moravel().lastMacroEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ((std::array<int, 3>{events[1].key, events[1].flag, events[1].delay}), (std::array<int, 3>{5, 1, 300}));
    EXPECT_TRUE(moravel().lastMacroName().isEmpty());

    QSignalSpy click(&port, &kv::pages::light_cmd_port::return_ButtonClickReportCallBack_cmd);
    // The signal's first argument is the second one of the library's callback, so 141 comes out
    // and the leading 1 does not.
    moravel().click(1, 141);
    ASSERT_EQ(click.size(), 1);
    EXPECT_EQ(click.at(0).at(0).toInt(), 141);
    port.shutdown();
}

TEST_F(MousePort, TheWirelessMousesBatteryAndSleepGoThroughThePortAndAnswerThere)
{
    session.shared().wirelessReceiver = true;
    session.shared().wirelessCable = true;
    kv::pages::light_cmd_family_port port(std::make_unique<light_control_cmd_CalderMouseWIFI>(source()), session);
    port.start(false);
    port.call(kv::pages::dev::UsbHandle{});
    wirelessLibrary->clear();
    QSignalSpy battery(&port, &kv::pages::light_cmd_port::BatteryValue);
    port.service(kv::pages::svc::BatteryRead{});
    port.service(kv::pages::svc::SleepTimes{300, 10});
    ASSERT_EQ(battery.size(), 1);
    EXPECT_EQ(battery.at(0).at(0).toInt(), 88);
    const QStringList calls = wirelessLibrary->calls();
    // Only the last three calls are compared, since the battery read may record calls ahead of
    // them; the size check keeps mid() from getting a negative start.
    ASSERT_GE(calls.size(), 3);
    EXPECT_EQ(calls.mid(calls.size() - 3),
              (QStringList{"Set_Mouse_Sleep_Time(300)", "Set_BatteryLow(10)", "WriteSettingToMouse()"}));

    // A wired mouse has neither: nothing reaches its library.
    kv::pages::light_cmd_family_port wired(std::make_unique<light_control_cmd_MoravelMouse>(source()), session);
    wired.start(false);
    wired.call(kv::pages::dev::UsbHandle{});
    moravel().clear();
    wired.service(kv::pages::svc::BatteryRead{});
    wired.service(kv::pages::svc::SleepTimes{300, 10});
    EXPECT_TRUE(moravel().calls().isEmpty());
    wired.shutdown();
    port.shutdown();
}

} // namespace
} // namespace kv::commands::test
