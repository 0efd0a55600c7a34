// The wired mouse wrappers on the recording library: the calls and fixed
// arguments of each library, the callbacks' order and what they hand on.
#include "fake_wired_mouse_library.h"
#include "transport/mice/usb_drive_write_mouse.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <functional>
#include <memory>
#include <thread>

namespace {

using kv::mice::MouseWrapperDescriptor;
using kv::test::FakeWiredMouseLibrary;

// Drives the mouse wrapper against a fake library that records each call as text, so most checks
// compare strings such as "SetDPI(0,800,800)". A Wrapped holds one wrapper and the fake it calls
// into; both share the fake, so a test can change its results or fire its callbacks while the
// wrapper is using it. Control runs both ways: a wrapper method becomes a recorded library call,
// and a callback fired on the fake comes back as a Qt signal. Callbacks need
// SetUseDevice_function() first, since that is the call that registers them.
struct Wrapped {
    // Must stay above the wrapper: members are initialised in declaration order, and the
    // constructor hands this pointer to the wrapper. With the two swapped, the wrapper would be
    // given a pointer that does not exist yet.
    std::shared_ptr<FakeWiredMouseLibrary> library = std::make_shared<FakeWiredMouseLibrary>();
    std::unique_ptr<usb_drive_write_mouse> wrapper;

    explicit Wrapped(const MouseWrapperDescriptor &d)
        : wrapper(std::make_unique<usb_drive_write_mouse>(d, library))
    {
    }
};

struct Fixup {
    const char *what;
    // Kept as a function so one row can be replayed on three wrappers that differ only in their
    // descriptor.
    std::function<void(usb_drive_write_mouse &)> call;
    const char *plain;    // usb_drive_write_trsmouse
    const char *edition;  // usb_drive_write_trsmouse_sorra
    const char *moravel;  // usb_drive_write_moravelmouse
};

TEST(MouseWrapper, EachLibraryGetsItsFixedArguments)
{
    // The rows show where the libraries part. Profile 3 reaches the first as 3 and the other two
    // as 2, the write call loses its argument only in the second, and the firmware check gains one
    // only in the third. The button row shows a fixed part: the caller passes 2 and 5, and 800,800
    // is added on the way.
    const Fixup fixups[] = {
        {"default data of page profile 3", [](usb_drive_write_mouse &w) { w.SetMouseDefData_function(3); },
         "SetMouseDefaultData(3)", "SetMouseDefaultData(2)", "SetMouseDefaultData(2)"},
        {"write", [](usb_drive_write_mouse &w) { w.Write_Setting_Mouse(); }, "WriteSettingToMouse(1)",
         "WriteSettingToMouse()", "WriteSettingToMouse(1)"},
        {"firmware check", [](usb_drive_write_mouse &w) { w.CheckMouseFirmwareUpdate_function(); },
         "CheckMouseFirmwareUpdate()", "CheckMouseFirmwareUpdate()", "CheckMouseFirmwareUpdate(&0)"},
        {"dpi", [](usb_drive_write_mouse &w) { w.SetDPI_function(0, 800, 800); }, "SetDPI(0,800,800)",
         "SetDPI(0,800,800)", "SetDPI(0,800,800)"},
        {"max level", [](usb_drive_write_mouse &w) { w.SetDPIMaxLevel_function(4); }, "SetDPIMaxLevel(4)",
         "SetDPIMaxLevel(4)", "SetDPIMaxLevel(4)"},
        {"switch level", [](usb_drive_write_mouse &w) { w.SwitchDPIToLevel_function(2); }, "SwitchDPIToLevel(2)",
         "SwitchDPIToLevel(2)", "SwitchDPIToLevel(2)"},
        {"button", [](usb_drive_write_mouse &w) { w.set_Button_function(2, 5); }, "SetButtonFunction(2,5,800,800)",
         "SetButtonFunction(2,5,800,800)", "SetButtonFunction(2,5,800,800)"},
        {"sync mode", [](usb_drive_write_mouse &w) { w.SetLedSycMode_function(); }, "SetLEDSyncMode(1)",
         "SetLEDSyncMode(1)", "SetLEDSyncMode(1)"},
        {"report rate", [](usb_drive_write_mouse &w) { w.SetReportRate_function(3); }, "SetReportRate(3)",
         "SetReportRate(3)", "SetReportRate(3)"},
        {"profile", [](usb_drive_write_mouse &w) { w.Set_Mouse_Profile(3); }, "SetMouseProfile(3)",
         "SetMouseProfile(3)", "SetMouseProfile(3)"},
    };
    for (const Fixup &f : fixups) {
        // Built anew for each row, so each recorder starts empty and a call left over from an
        // earlier row cannot mix in.
        Wrapped plain(kv::mice::kTrsMouseWrapper), edition(kv::mice::kTrsMouseSorraWrapper),
            moravel(kv::mice::kMoravelMouseWrapper);
        f.call(*plain.wrapper);
        f.call(*edition.wrapper);
        f.call(*moravel.wrapper);
        // Compares the whole list, not just its last entry, so an extra call made by the
        // constructor or by the method itself fails the row too.
        EXPECT_EQ(plain.library->calls(), QStringList{f.plain}) << f.what;
        EXPECT_EQ(edition.library->calls(), QStringList{f.edition}) << f.what;
        EXPECT_EQ(moravel.library->calls(), QStringList{f.moravel}) << f.what;
    }
}

TEST(MouseWrapper, SetUseDeviceScansActivatesTheFirstAndRegistersTheCallbacksInOrder)
{
    Wrapped w(kv::mice::kTrsMouseSorraWrapper);
    EXPECT_TRUE(w.wrapper->SetUseDevice_function());
    // The order is part of the check: scan, then activate index 0, then the six registrations.
    EXPECT_EQ(w.library->calls(),
              (QStringList{"scaningConnectedDevices()", "activatingDevice(0)", "SetMouseButtonCallBack()",
                           "SetMouseProfileDPICallBack()", "SetMouseRGBColorCallBack()",
                           "SetSensorCalibrationCallBack()", "SetButtonClickReportCallBack()",
                           "SetFirmwareUpdateCallBack()"}));
    // The wrapper holds this same fake, so the new result applies to its next call; an activation
    // result of 0 has to come back as false.
    w.library->activateResult = 0;
    EXPECT_FALSE(w.wrapper->SetUseDevice_function());
}

TEST(MouseWrapper, TheAnswersAreTheLibrarysResults)
{
    Wrapped w(kv::mice::kMoravelMouseWrapper);
    w.library->checkResult = 0;
    // 7 differs from the requested level 1, so the test can tell a passed-on result from an echoed
    // argument.
    w.library->switchResult = 7;
    EXPECT_FALSE(w.wrapper->CheckMouseFirmwareUpdate_function());
    EXPECT_EQ(w.wrapper->SwitchDPIToLevel_function(1), 7);
}

TEST(MouseWrapper, TheLibraryFillsTheSixProfileTables)
{
    Wrapped w(kv::mice::kTrsMouseSorraWrapper);
    w.wrapper->LoadMouseProfileSetting_function();
    EXPECT_EQ(w.library->calls(), QStringList{"LoadMouseProfileSetting(tables)"});
    EXPECT_EQ(w.wrapper->tables().currentProfile, 3);
    // The fake writes a different number for each profile, 100 + p, so profile 2 must read 102 and
    // swapped rows would show.
    for (int p = 0; p < kv::mice::kMouseProfiles; ++p)
        EXPECT_EQ(w.wrapper->tables().performance[static_cast<std::size_t>(p)][0], 100 + p) << p;
}

struct CallbackCase {
    const char *what;
    std::function<void(FakeWiredMouseLibrary &)> fire;
    int profileSignals;
    // Compared as the signal's complete argument list, and only when profileSignals is not 0;
    // otherwise the empty list is just a filler.
    QList<QVariant> profileArgs;
    int clickSignals;
    int firmwareSignals;
    int firmwareValue;
};

TEST(MouseWrapper, CallbacksFromTheLibrarysThreadBecomeSignals)
{
    // Profile 2 with level 1 arrives as {2, 1}, without the two 800s. Firmware values 0 and -1
    // both get through, so neither may be treated as "nothing to report".
    const CallbackCase cases[] = {
        {"level -1 is no report", [](FakeWiredMouseLibrary &l) { l.profileDpi(2, -1, 800, 800); }, 0, {}, 0, 0, 0},
        {"profile 2, level 1", [](FakeWiredMouseLibrary &l) { l.profileDpi(2, 1, 800, 800); }, 1, {2, 1}, 0, 0, 0},
        {"button click", [](FakeWiredMouseLibrary &l) { l.click(1, 7); }, 0, {}, 1, 0, 0},
        {"firmware progress 0 passes", [](FakeWiredMouseLibrary &l) { l.firmware(0); }, 0, {}, 0, 1, 0},
        {"firmware failure", [](FakeWiredMouseLibrary &l) { l.firmware(-1); }, 0, {}, 0, 1, -1},
        {"the others log only",
         [](FakeWiredMouseLibrary &l) {
             // Lives only until this lambda returns, so a receiver may read the colours during the
             // callback but must not keep the pointer.
             int colours[54] = {};
             l.button(1, 3);
             l.colours(colours);
             l.calibration(true, 2);
         },
         0, {}, 0, 0, 0},
    };
    for (const CallbackCase &c : cases) {
        Wrapped w(kv::mice::kMoravelMouseWrapper);
        // Has to come before the firing, because the callbacks are registered here.
        ASSERT_TRUE(w.wrapper->SetUseDevice_function());
        QSignalSpy profile(w.wrapper.get(), &usb_drive_write_mouse::return_ProfileDPICallBack);
        QSignalSpy click(w.wrapper.get(), &usb_drive_write_mouse::return_ButtonClickReportCallBack);
        QSignalSpy firmware(w.wrapper.get(), &usb_drive_write_mouse::return_SetFirmwareUpdateCallBack);
        std::thread library([&] { c.fire(*w.library); });
        // The spies record in the thread that emits, so no event loop is needed; joining first
        // makes their lists complete and free to read from this thread.
        library.join();
        ASSERT_EQ(profile.size(), c.profileSignals) << c.what;
        if (c.profileSignals) {
            EXPECT_EQ(profile.at(0), c.profileArgs) << c.what;
        }
        ASSERT_EQ(click.size(), c.clickSignals) << c.what;
        if (c.clickSignals) {
            EXPECT_EQ(click.at(0).at(0).toInt(), 7) << c.what;
        }
        ASSERT_EQ(firmware.size(), c.firmwareSignals) << c.what;
        if (c.firmwareSignals) {
            EXPECT_EQ(firmware.at(0).at(0).toInt(), c.firmwareValue) << c.what;
        }
    }
}

TEST(MouseWrapper, OnlyTheNewestLiveWrapperOfALibraryHearsItsCallbacks)
{
    auto library = std::make_shared<FakeWiredMouseLibrary>();
    auto older = std::make_unique<usb_drive_write_mouse>(kv::mice::kTrsMouseWrapper, library);
    ASSERT_TRUE(older->SetUseDevice_function());
    // Never calls SetUseDevice_function(), yet it gets the click: being constructed later with the
    // same descriptor is enough to take over from the older wrapper.
    auto newer = std::make_unique<usb_drive_write_mouse>(kv::mice::kTrsMouseWrapper, library);
    // Another library's wrapper does not take the callbacks over.
    auto other = std::make_unique<usb_drive_write_mouse>(kv::mice::kMoravelMouseWrapper, library);
    QSignalSpy olderSpy(older.get(), &usb_drive_write_mouse::return_ButtonClickReportCallBack);
    QSignalSpy newerSpy(newer.get(), &usb_drive_write_mouse::return_ButtonClickReportCallBack);
    library->click(0, 4);
    EXPECT_EQ(olderSpy.size(), 0);
    EXPECT_EQ(newerSpy.size(), 1);

    // A callback after the wrapper is gone reaches nothing.
    newer.reset();
    // The fake still returns true for the click, but the older wrapper does not inherit the
    // callbacks; its count stays at 0.
    EXPECT_TRUE(library->click(0, 5));
    EXPECT_EQ(olderSpy.size(), 0);
}

TEST(MouseWrapper, WithoutALibraryEveryCallFailsCleanly)
{
    // With a null library the results fall back to false or 0, the two void calls simply return,
    // and the tables keep profile 0.
    usb_drive_write_mouse w(kv::mice::kTrsMouseWrapper, std::shared_ptr<kv::mice::WiredMouseLibrary>());
    EXPECT_FALSE(w.library_available());
    EXPECT_FALSE(w.SetUseDevice_function());
    w.LoadMouseProfileSetting_function();
    int colours[54] = {};
    w.teeeeee_cmd(colours);
    EXPECT_FALSE(w.CheckMouseFirmwareUpdate_function());
    EXPECT_EQ(w.SwitchDPIToLevel_function(1), 0);
    EXPECT_EQ(w.tables().currentProfile, 0);
}

} // namespace
