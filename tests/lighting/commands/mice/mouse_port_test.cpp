// The lighting page's mouse operations reach a mouse command object through
// its port.
#include "mouse_fixture.h"

#include "lighting/effects/pulse/light_pulse_cmd.h"
#include "lighting/pages/models/light_cmd_family_port.h"

#include <QSignalSpy>

namespace kv::commands::test {
namespace {

using MousePort = MouseFixture;

TEST_F(MousePort, TheHubsMouseOperationsReachTheObject)
{
    kv::pages::light_cmd_family_port port(std::make_unique<light_control_cmd_trsmouse>(source()));
    port.start(false);
    // The main window's skin call comes before the hand-over, which has no handle.
    port.set_TrsMouseSkin(1);
    port.set_usb_dev_handle(nullptr);
    EXPECT_EQ(edition().callsOf("SetMouseProfile("), QStringList{"SetMouseProfile(0)"});
    edition().clear();
    port.set_full_mouse_static_color(0, 1, 2, 3);
    ASSERT_EQ(edition().colourBlocks().size(), 1);
    EXPECT_EQ(edition().colourBlocks()[0].mid(51, 3), (QVector<int>{1, 2, 3}));

    auto *mouse = static_cast<light_control_cmd_mouse *>(port.object());
    port.apply_mouse_plus_function(4, 1, 2, 255, 0, 0);
    ASSERT_TRUE(mouse->pulse()->mouse_region_running(3));
    port.timer_stop_by_mode(3);
    EXPECT_FALSE(mouse->pulse()->mouse_region_running(3));
    EXPECT_TRUE(mouse->pulse()->mouse_region_running(2));
    port.mouse_timer_stop_by_mode(0, 4);
    EXPECT_FALSE(mouse->pulse()->mouse_region_running(2));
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
        edition().clear();
        edition().startFirmwareResult = c.result;
        MouseLibrarySource none{[](kv::mice::WiredLibraryId) { return std::shared_ptr<kv::mice::WiredMouseLibrary>(); },
                                [] { return std::shared_ptr<kv::mice::WirelessMouseLibrary>(); }};
        kv::pages::light_cmd_family_port port(
            std::make_unique<light_control_cmd_trsmouse>(c.library ? source() : none));
        port.start(false);
        port.set_TrsMouseSkin(1);
        port.set_usb_dev_handle(nullptr);
        QSignalSpy answer(&port, &kv::pages::light_cmd_port::return_StartFirmwareUpdate_cmd);
        QSignalSpy progress(&port, &kv::pages::light_cmd_port::return_SetFirmwareUpdateCallBack_cmd);
        port.service(kv::pages::CmdOp::mouse_start_fw_update, {});
        QList<int> answers;
        for (const QList<QVariant> &a : answer)
            answers << a.at(0).toInt();
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(edition().callsOf("StartFirmwareUpdate(").size(), c.library ? 1 : 0);
        if (c.library) {
            edition().firmware(55);
            ASSERT_EQ(progress.size(), 1);
            EXPECT_EQ(progress.at(0).at(0).toInt(), 55);
        }
        port.shutdown();
    }
    // A model that does not answer a start still answers a refused one.
    moravel().startFirmwareResult = 0;
    kv::pages::light_cmd_family_port port(std::make_unique<light_control_cmd_MoravelMouse>(source()));
    port.start(false);
    port.set_usb_dev_handle(nullptr);
    QSignalSpy answer(&port, &kv::pages::light_cmd_port::return_StartFirmwareUpdate_cmd);
    port.service(kv::pages::CmdOp::mouse_start_fw_update, {});
    ASSERT_EQ(answer.size(), 1);
    EXPECT_EQ(answer.at(0).at(0).toInt(), 0);
    port.shutdown();
}

TEST_F(MousePort, ButtonAssignmentCallsReachTheLibraryAndClicksComeBack)
{
    kv::pages::light_cmd_family_port port(std::make_unique<light_control_cmd_MoravelMouse>(source()));
    port.start(false);
    port.set_usb_dev_handle(nullptr);
    moravel().clear();
    using kv::pages::CmdOp;
    port.service(CmdOp::mouse_SingleKey_function, {141, 161});
    port.service(CmdOp::mouse_WriteMouse_function, {});
    port.mouse_macro(137, 3, {{5, 0, 50}, {5, 1, 300}}, 7);
    port.service(CmdOp::mouse_change_profile_function, {2});
    port.service(CmdOp::mouse_reset_profile_function, {3});
    EXPECT_EQ(moravel().calls(), (QStringList{"SetButtonFunction(141,161,800,800)", "WriteSettingToMouse(1)",
                                              "SetMacroFunction(137,3,2,7)", "SetMouseProfile(2)",
                                              "WriteSettingToMouse(1)", "SetMouseDefaultData(2)"}));
    const auto events = moravel().lastMacroEvents();
    ASSERT_EQ(events.size(), 2);
    EXPECT_EQ((std::array<int, 3>{events[1].key, events[1].flag, events[1].delay}), (std::array<int, 3>{5, 1, 300}));
    EXPECT_TRUE(moravel().lastMacroName().isEmpty());

    QSignalSpy click(&port, &kv::pages::light_cmd_port::return_ButtonClickReportCallBack_cmd);
    moravel().click(1, 141);
    ASSERT_EQ(click.size(), 1);
    EXPECT_EQ(click.at(0).at(0).toInt(), 141);
    port.shutdown();
}

} // namespace
} // namespace kv::commands::test
