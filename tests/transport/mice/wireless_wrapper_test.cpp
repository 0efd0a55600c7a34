// The wireless mouse's wrapper on the recording library: its fixed arguments,
// the byte forms, the wireless-only calls and its callbacks' conversions.
#include "fake_wireless_mouse_library.h"
#include "transport/mice/usb_drive_write_mouse.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>

namespace {

using kv::test::FakeWirelessMouseLibrary;

// The wrapper and the test share one recording library: the test calls the wrapper and reads the
// recorded calls, or fills the library's fields and reads the wrapper's answers. Reports travel
// the other way, from a callback invoked on the library to a Qt signal of the wrapper, and this
// works only after SetUseDevice_function() has registered the callbacks. The library is declared
// first because the wrapper is initialised from it.
struct Wireless {
    std::shared_ptr<FakeWirelessMouseLibrary> library = std::make_shared<FakeWirelessMouseLibrary>();
    usb_drive_write_CalderMouseWireless wrapper{library};
};

TEST(WirelessWrapper, EachCallGetsTheWirelessLibrarysArguments)
{
    struct Case {
        // Calls go through the base class, so the wireless arguments must come from overridden or
        // shared methods and not from the test knowing the type.
        std::function<void(usb_drive_write_mouse &)> call;
        QStringList calls;
    };
    // Only the low byte of each value is passed on: 0x1FF becomes 255 and 0x2AB becomes 171.
    // Eleven entries are used, so the 99 in the twelfth place must not appear.
    const int red[12] = {0x1FF, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 99};
    const int green[12] = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 0x2AB, 99};
    const int blue[12] = {0};
    // Levels and the DPI index go out one higher, as one byte: a maximum level of 3 becomes 4, and
    // 255 wraps to 0. The default data call is the other way round, with 3 becoming 2. Light modes
    // and speeds keep their low byte, so 0x104 is sent as 4 and 0x30C as 12.
    const Case cases[] = {
        {[](usb_drive_write_mouse &w) { w.SetMouseDefData_function(3); }, {"SetMouseDefaultData(2)"}},
        {[](usb_drive_write_mouse &w) { w.SetDPI_function(0, 800, 800); }, {"SetDPI(1,800,800)"}},
        {[](usb_drive_write_mouse &w) { w.SetDPIMaxLevel_function(3); }, {"SetDPIMaxLevel(4)"}},
        {[](usb_drive_write_mouse &w) { w.SetDPIMaxLevel_function(255); }, {"SetDPIMaxLevel(0)"}},
        {[](usb_drive_write_mouse &w) { w.SwitchDPIToLevel_function(2); }, {"SwitchDPIToLevel(3)"}},
        {[](usb_drive_write_mouse &w) { w.SetReportRate_function(2); }, {"SetReportRate(2,0)"}},
        {[](usb_drive_write_mouse &w) { w.Write_Setting_Mouse(); }, {"WriteSettingToMouse()"}},
        {[](usb_drive_write_mouse &w) { w.CheckMouseFirmwareUpdate_function(); }, {"CheckFirmwareUpdate()"}},
        {[](usb_drive_write_mouse &w) { w.SetLedSycMode_function(); }, {"SetLEDSyncMode(1,1)"}},
        {[](usb_drive_write_mouse &w) { w.LoadMouseProfileSetting_function(); }, {"LoadMouseProfileSetting(tables)"}},
        {[](usb_drive_write_mouse &w) { w.SetSleepMode_function(600, 20); },
         {"Set_Mouse_Sleep_Time(600)", "Set_BatteryLow(20)"}},
        {[](usb_drive_write_mouse &w) { w.Set_Light_Brightness_function(1, 255); }, {"Set_Light_Brightness(1,255)"}},
        {[](usb_drive_write_mouse &w) { w.Set_Light_Color_function(0, 1, 2, 3); }, {"Set_Light_Color(0,1,2,3)"}},
        {[](usb_drive_write_mouse &w) { w.Set_Light_Mode_function(1, 0x104, 0x201); }, {"Set_Light_Mode(1,4,1)"}},
        {[](usb_drive_write_mouse &w) { w.Set_Light_Speed_function(0, 0x30C); }, {"Set_Light_Speed(0,12)"}},
        {[&](usb_drive_write_mouse &w) { w.Set_Light_Pattern_function(red, green, blue); },
         {"Set_Light_Pattern([255 1 2 3 4 5 6 7 8 9 10],[11 12 13 14 15 16 17 18 19 20 171],[0 0 0 0 0 0 0 0 0 0 0])"}},
    };
    for (const Case &c : cases) {
        // A new pair for each case keeps the recorded list to that case's calls.
        Wireless w;
        c.call(w.wrapper);
        EXPECT_EQ(w.library->calls(), c.calls) << c.calls.join(' ').toStdString();
    }
}

TEST(WirelessWrapper, TheTakeOverPassesOneByteTwiceAndRegistersTheWirelessCallback)
{
    Wireless w;
    EXPECT_TRUE(w.wrapper.SetUseDevice_function());
    // Order matters in this comparison: scan, activate, then the six callback registrations.
    EXPECT_EQ(w.library->calls(),
              (QStringList{"scaningConnectedDevices(0,same)", "activatingDevice(0)", "SetMouseButtonCallBack()",
                           "SetMouseProfileDPICallBack()", "SetMouseRGBColorCallBack()",
                           "SetButtonClickReportCallBack()", "SetFirmwareUpdateCallBack()",
                           "SetWirelessConnectedCallBack()"}));
}

TEST(WirelessWrapper, TheAnswersComeFromTheLibrarysBuffers)
{
    Wireless w;
    // The two bytes differ so that the result shows which one is returned, and it is the second.
    w.library->battery[0] = 3;
    w.library->battery[1] = 64;
    w.library->batteryLow = 10;
    w.library->sleepTime = 120;
    // The remaining answers are nonzero, so this one shows that a 0 is turned into false.
    w.library->receiverCheckResult = 0;
    w.library->connectedResult = 1;
    EXPECT_EQ(w.wrapper.Get_Battery_Level_function(), 64);
    EXPECT_EQ(w.wrapper.Get_BatteryLow_function(), 10);
    EXPECT_EQ(w.wrapper.GetSleepTime_function(), 120);
    EXPECT_FALSE(w.wrapper.CheckMouseFirmwareUpdateW_function());
    EXPECT_TRUE(w.wrapper.GetWirelessConnected_function());
    // Each buffer starts at zero.
    EXPECT_EQ(w.library->calls(), (QStringList{"Get_Battery_Level([0 0])", "Get_BatteryLow(0)", "Get_Mouse_Sleep_Time(0)",
                                               "Check_Wireless_Mouse_FirmwareUpdate()", "GetWirelessConnected()"}));
}

TEST(WirelessWrapper, ReportsAreShiftedDownWithMinusOneKeptAndProgressZeroIsOne)
{
    Wireless w;
    // Must come first, since it registers the callbacks that the calls below invoke.
    ASSERT_TRUE(w.wrapper.SetUseDevice_function());
    QSignalSpy profile(&w.wrapper, &usb_drive_write_mouse::return_ProfileDPICallBack);
    QSignalSpy firmware(&w.wrapper, &usb_drive_write_mouse::return_SetFirmwareUpdateCallBack);
    QSignalSpy connected(&w.wrapper, &usb_drive_write_mouse::return_WirelessConnectedCallBackCC);
    // Profile 1 and level 3 are reported as 0 and 2, and the two DPI values are not passed on.
    w.library->profileDpi(1, 3, 800, 800);
    // Lowering -1 as well would give -2, so it is passed through unchanged.
    w.library->profileDpi(-1, -1, 0, 0);
    // A progress of 0 is raised to 1, while 50 below stays as it is.
    w.library->firmware(0);
    w.library->firmware(50);
    w.library->wireless(true);
    ASSERT_EQ(profile.size(), 2);
    EXPECT_EQ(profile.at(0), (QList<QVariant>{0, 2}));
    EXPECT_EQ(profile.at(1), (QList<QVariant>{-1, -1}));
    ASSERT_EQ(firmware.size(), 2);
    EXPECT_EQ(firmware.at(0).at(0).toInt(), 1);
    EXPECT_EQ(firmware.at(1).at(0).toInt(), 50);
    ASSERT_EQ(connected.size(), 1);
    EXPECT_TRUE(connected.at(0).at(0).toBool());
}

TEST(WirelessWrapper, TheAbsentLibraryFailsEveryCall)
{
    // The process-wide wireless library is absent here, so the wrapper must turn each missing
    // answer into false or 0.
    usb_drive_write_CalderMouseWireless w(kv::mice::processWirelessMouseLibrary());
    EXPECT_FALSE(w.library_available());
    EXPECT_FALSE(w.SetUseDevice_function());
    EXPECT_EQ(w.Get_Battery_Level_function(), 0);
    EXPECT_EQ(w.GetSleepTime_function(), 0);
    EXPECT_FALSE(w.GetWirelessConnected_function());
}

} // namespace
