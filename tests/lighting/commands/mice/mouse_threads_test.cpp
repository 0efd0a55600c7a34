// The mouse command object on its own thread: the page's calls return at
// once, the library calls run on the object's thread with copied arguments,
// and answers come back as signals.
#include "mouse_fixture.h"

#include <QSignalSpy>

#include <thread>

namespace kv::commands::test {
namespace {

using MouseThreads = MouseFixture;

// A signal emitted on another thread may come before the wait starts.
bool arrived(QSignalSpy &spy) { return !spy.isEmpty() || spy.wait(5000); }

TEST_F(MouseThreads, ASettingsCallReturnsBeforeTheBlockingLibraryCallEnds)
{
    cmd = std::make_unique<light_control_cmd_trsmouse>(source());
    cmd->start_thread();
    cmd->test_init();
    cmd->set_TrsMouseSkin(1);
    cmd->set_usb_dev_handle();

    edition().holdNext("SetDPI");
    int settings[kPerformanceInts] = {800, -1, 1600, 1600, 2400, 2400, 3200, 3200, 4000, 4000, 4800, 4800,
                                      0, 3, 4, 5, 1};
    cmd->mouse_performanceView_function(settings);
    // Back on this thread while the library still holds its first call.
    ASSERT_TRUE(edition().waitHeld());
    settings[0] = 100;
    settings[2] = 200;
    EXPECT_TRUE(edition().callsOf("SwitchDPIToLevel").isEmpty());
    edition().release();

    QSignalSpy answer(cmd.get(), &light_control_cmd_mouse::return_CheckMouseFirmwareUpdate_cmd);
    cmd->mouse_CheckMouseFirmwareUpdate();
    ASSERT_TRUE(arrived(answer));
    EXPECT_TRUE(answer.at(0).at(0).toBool());

    EXPECT_EQ(edition().callsOf("SetDPI("), (QStringList{"SetDPI(0,800,800)", "SetDPI(1,1600,1600)",
                                                          "SetDPI(2,2400,2400)", "SetDPI(3,3200,3200)",
                                                          "SetDPI(4,4000,4000)", "SetDPI(5,4800,4800)"}));
    QThread *const gui = QThread::currentThread();
    for (const char *call : {"scaningConnectedDevices", "SetLEDSyncMode", "SetDPI", "SwitchDPIToLevel",
                             "CheckMouseFirmwareUpdate"}) {
        QThread *ran = edition().threadOf(call);
        EXPECT_NE(ran, nullptr) << call;
        EXPECT_NE(ran, gui) << call;
    }
    cmd->shutdown();
}

TEST_F(MouseThreads, CallbacksOnTheLibrarysThreadReachTheObjectsThread)
{
    cmd = std::make_unique<light_control_cmd_MoravelMouse>(source());
    cmd->start_thread();
    cmd->test_init();
    cmd->set_usb_dev_handle();
    QSignalSpy firmware(cmd.get(), &light_control_cmd_mouse::return_SetFirmwareUpdateCallBack_cmd);
    // The take-over has registered the callbacks once the answer is back.
    QSignalSpy answer(cmd.get(), &light_control_cmd_mouse::return_CheckMouseFirmwareUpdate_cmd);
    cmd->mouse_CheckMouseFirmwareUpdate();
    ASSERT_TRUE(arrived(answer));
    ASSERT_NE(moravel().firmware, nullptr);
    std::thread library([this] { moravel().firmware(40); });
    library.join();
    ASSERT_TRUE(arrived(firmware));
    EXPECT_EQ(firmware.at(0).at(0).toInt(), 40);
    cmd->shutdown();
}

} // namespace
} // namespace kv::commands::test
