// Devices arriving and leaving on the hot-plug layer, their hand-over, the page
// choice and the start-up check of the firmware versions.
#include "quelmar_fixture.h"

#include "app/device_arrival_table.h"
#include "keys/assign/keyboard_assign_page.h"
#include "app/main_menu.h"
#include "app/main_usb_view.h"

using namespace mainwindow_test;
using Kind = kv::test::FakeUsbTransport::Kind;

namespace {

// Product ids of the recorded Open calls, duplicates kept, so a comparison with a one-element list
// also proves that nothing was opened twice. A test that wants only its own opens calls
// clearCalls() first.
QVector<uint16_t> opened(const kv::test::FakeUsbTransport &transport)
{
    QVector<uint16_t> out;
    for (const auto &call : transport.callsOf(Kind::Open))
        out << call.productId;
    return out;
}

// Number of full device enumerations recorded since the calls were last cleared.
int scans(const kv::test::FakeUsbTransport &transport)
{
    return transport.callsOf(Kind::DeviceList).size();
}

// Global because a Qt message handler is a plain function and cannot capture. It outlives each
// test, so clear it before installing keep_warnings.
QStringList g_warnings;
// Replaces the previous handler while installed and does not forward to it: warnings are stored,
// and messages of other levels are dropped. The caller must put the previous handler back.
void keep_warnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

} // namespace

// Pins the mapping from a device path to its arrival code, with rows that overlap on purpose. For
// product 3017, "MI_02&Col04" gives 0x50 and "MI_01" gives 0x55, while its other interfaces fall
// back to 0x5A.
TEST(ArrivalTable, PathsGiveTheirCodes)
{
    const struct {
        const char *part;
        int code;
    } cases[] = {
        {"VID_264A&PID_1FA5", 0x32},
        {"VID_264A&PID_1FB4", 0x32},
        {"VID_264A&PID_1FB5", -1},
        {"VID_264A&PID_1FA5&MI_00", -1},  // the fan ids must match whole
        {"VID_264A&PID_2329&MI_00", 0x32},
        {"VID_264A&PID_2144", 0x32},
        {"VID_264A&PID_21A8", 0x32},
        {"VID_264A&PID_3017&MI_02&Col04", 0x50},
        {"VID_264A&PID_3017&MI_01", 0x55},
        {"VID_264A&PID_3017&MI_00", 0x5A},
        {"VID_264A&PID_3017&MI_02&Col01", 0x5A},
        {"VID_264A&PID_3017&mi_01", 0x5A},  // case-sensitive
        {"VID_264A&PID_07D1", 0x5F},
        {"VID_264A&PID_3023&MI_01", 0x62},
        {"VID_264A&PID_3033&MI_01&Col02", 0x69},
        {"XVID_264A&PID_3033&MI_01", -1},  // "starts with"
        {"XVID_264A&PID_3023&MI_01", 0x62}, // "contains"
        {"VID_264A&PID_1026&MI_01&Col03", 0x6B},
        {"VID_264A&PID_1027&MI_01&Col03", 0x6C},
        {"VID_264A&PID_9011&MI_00", 0x6F},
        {"VID_264A&PID_5008&MI_00", -1},
        {"vid_264a&pid_3017&mi_01", -1},
    };
    // Each part is set between the first two "#" of a full path, where the lookup expects it.
    // Streaming the part names the row that failed.
    for (const auto &c : cases)
        EXPECT_EQ(arrival::checkUSBPID(QStringLiteral("\\\\?\\HID#%1#1&03&1&0000#{guid}").arg(c.part)), c.code)
            << c.part;
    // The id is looked for after the first "#": the same text gives -1 without one and 0x55 with a
    // leading one, even though no closing "#" follows.
    EXPECT_EQ(arrival::checkUSBPID("VID_264A&PID_3017&MI_01"), -1);  // no "#"
    EXPECT_EQ(arrival::checkUSBPID("#VID_264A&PID_3017&MI_01"), 0x55);
    // Not every arrival code leads to a type on removal: 0x5A is a valid arrival code above but
    // gives -1 here, so callers must handle -1.
    EXPECT_EQ(arrival::removal_type(0x68), 1);
    EXPECT_EQ(arrival::removal_type(0x67), 6);
    EXPECT_EQ(arrival::removal_type(0x5A), -1);
}

// Nothing is put on the transport before the start, and the loop covers the whole catalogue, so a
// type marked connected by default would show up.
TEST_F(QuelmarTest, NoDeviceAtStartUpLeavesNoDevicePage)
{
    Quelmar &w = start();
    EXPECT_FALSE(w.devices()->is_device_page_shown());
    EXPECT_TRUE(w.no_device_page()->isVisible());
    EXPECT_FALSE(w.top_menu()->isVisible());
    for (int type = 0; type < kv_catalogue::kTypeCount; ++type)
        EXPECT_FALSE(w.devices()->is_connected(type));
}

// Follows one arrival through its stages: notice, wait, open, hand-over to the lighting page,
// firmware report, and only then the page.
TEST_F(QuelmarTest, TarsisArrivalOpensTypeOneOnceAfterTheWaitAndShowsItsPage)
{
    Quelmar &w = start(services(150));
    const kv::UsbLocation at = transport.addDevice(0x3017);
    // Start-up has left its own transport and lighting calls behind; both records are emptied so
    // that the exact counts below belong to this arrival.
    transport.clearCalls();
    light->take();
    hotplug.arrive(tarsis_paths(at));
    // Nothing is opened before the wait is over, and the window keeps working.
    spin(60);
    EXPECT_TRUE(opened(transport).isEmpty());
    ASSERT_TRUE(wait_until([&] { return w.devices()->is_connected(1); }));
    // The keyboard announces several interface paths at once. This extra time lets a second open
    // caused by one of the others happen before the count is checked.
    spin(50);
    EXPECT_EQ(opened(transport), QVector<uint16_t>{0x3017});
    EXPECT_EQ(scans(transport), 1);  // the single-type open; the Col04 interface adds no full scan
    // The recorder writes "h" for a real handle and "null" for a null one, as the wireless mouse
    // test shows.
    EXPECT_EQ(light->take(), QStringList{"usb_dev_handle(1,h)"});
    // The keyboard reports its firmware version: every connected device has
    // reported, so its page is shown.
    emit light->effect_usb_fw_version(1, 1);
    // Checked without waiting, so the report must be handled within the emit itself.
    EXPECT_TRUE(w.devices()->is_device_page_shown());
    EXPECT_EQ(light->take(), (QStringList{"select_effect_view(1)", "read_light_apply_by_device(1,1)"}));
    EXPECT_TRUE(w.keys()->keyboard_assign_page_of(1)->isVisible());
    EXPECT_TRUE(w.top_menu()->isVisible());
    EXPECT_FALSE(w.no_device_page()->isVisible());
    EXPECT_EQ(w.top_menu()->group_list(static_cast<int>(kv_catalogue::MenuGroup::Keyboard)), QList<int>{1});
}

TEST_F(QuelmarTest, TheArrivalWaitIsTwoSecondsAndDoesNotBlock)
{
    quelmar_services s = services();
    // The fixture's services carry a shortened wait. A default-constructed object supplies the
    // value the program uses.
    s.arrival_wait_ms = quelmar_services{}.arrival_wait_ms;
    EXPECT_EQ(s.arrival_wait_ms, 2000);
    Quelmar &w = start(std::move(s));
    const kv::UsbLocation at = transport.addDevice(0x3017);
    QElapsedTimer clock;
    clock.start();
    hotplug.arrive(tarsis_paths(at));
    // A notice that blocked for the wait would take at least 2000 ms, so a limit of 1000 separates
    // the two cases even on a slow machine.
    EXPECT_LT(clock.elapsed(), 1000);  // the notice returns at once
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    ASSERT_TRUE(wait_until([&] { return w.devices()->is_connected(1); }, 5000));
    // The clock started before the notice, so the full wait falls inside it; 100 ms are left for a
    // timer that fires slightly early.
    EXPECT_GE(clock.elapsed(), 1900);
    // A 100 ms ticker fires about 20 times in two seconds. Half of that is enough to prove that
    // the event loop ran.
    EXPECT_GE(ticks, 10);  // events ran during the wait
}

TEST_F(QuelmarTest, RemovingTheOnlyDeviceReleasesItAndShowsTheNoDevicePage)
{
    Quelmar &w = start();
    const kv::UsbLocation at = transport.addDevice(0x3017);
    hotplug.arrive(tarsis_paths(at));
    ASSERT_TRUE(wait_until([&] { return w.devices()->is_connected(1); }));
    emit light->effect_usb_fw_version(1, 1);
    ASSERT_TRUE(w.devices()->is_device_page_shown());
    // The handle comes from the newest Open call, because the test needs it later to see whether
    // it was closed. Without a USB manager it is null and the assertion below ends the test.
    libusb_device_handle *handle = w.usb_manager() ? transport.callsOf(Kind::Open).last().handle : nullptr;
    ASSERT_TRUE(handle);
    light->take();

    // The device leaves the transport before the notice, as on a real unplug. Otherwise a search
    // for another device of its kind could still find it.
    transport.removeDevice(at);
    hotplug.leave(tarsis_paths(at));
    EXPECT_FALSE(w.devices()->is_connected(1));
    EXPECT_FALSE(w.devices()->is_device_page_shown());
    // The order matters: the page's timer stops before its handle is dropped, so no timed work
    // runs on a handle that is going away.
    EXPECT_EQ(light->take(), (QStringList{"device_timer_stop(1)", "drop_usb_dev_handle(1)"}));
    // The handle goes back after the page let go of it.
    EXPECT_TRUE(transport.isClosed(handle));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.no_device_page()->isVisible());
    EXPECT_FALSE(w.top_menu()->isVisible());
    EXPECT_TRUE(w.top_menu()->group_list(static_cast<int>(kv_catalogue::MenuGroup::Keyboard)).isEmpty());
}

TEST_F(QuelmarTest, RemovingAnotherDeviceKeepsTheShownPage)
{
    Quelmar &w = start();
    // An ASSERT inside a helper only returns from that helper, so this wrapper is needed to stop
    // the test when the plugging fails.
    ASSERT_NO_FATAL_FAILURE(plug_keyboard_and_pad(w));

    transport.removeDevice(padAt);
    hotplug.leave(pad_paths(padAt));
    EXPECT_FALSE(w.devices()->is_connected(4));
    EXPECT_TRUE(w.devices()->is_device_page_shown());
    // The exact list also proves that no page was selected again: a select_effect_view call would
    // make it longer.
    EXPECT_EQ(light->take(), (QStringList{"device_timer_stop(4)", "drop_usb_dev_handle(4)"}));
}

TEST_F(QuelmarTest, KeyboardLeavingWhileAPadStaysShowsThePad)
{
    Quelmar &w = start();
    ASSERT_NO_FATAL_FAILURE(plug_keyboard_and_pad(w));

    // The keyboard's shared interface (code 0x50) leaves too: the pad's page
    // is chosen instead of the no-device page.
    transport.removeDevice(keyboardAt);
    hotplug.leave(tarsis_paths(keyboardAt));
    EXPECT_TRUE(w.devices()->is_connected(4));
    EXPECT_TRUE(w.devices()->is_device_page_shown());
    // Removal calls for the keyboard are in the same record, so only the presence of the pad's
    // selection is checked.
    const QStringList calls = light->take();
    EXPECT_TRUE(calls.contains("select_effect_view(4)")) << calls.join(' ').toStdString();
}

// These ids have no lighting page to open: arrival and removal lead to a refresh of the sync page
// and to no USB traffic at all.
TEST_F(QuelmarTest, FanControllerOnlyRefreshesTheSyncPage)
{
    Quelmar &w = start();
    transport.clearCalls();
    light->take();
    sync->take();
    for (uint16_t pid : {0x1FA5, 0x2329}) {  // a fan controller, the power supply
        SCOPED_TRACE(pid);
        hotplug.arrive(device_paths(pid, {{0, 3, 1}}));
        EXPECT_TRUE(sync->calls.isEmpty());  // the scan waits as an opening does
        spin(60);
        EXPECT_EQ(sync->take(), QStringList{"refresh()"});
        EXPECT_TRUE(transport.calls().isEmpty());
        EXPECT_FALSE(w.devices()->is_device_page_shown());
        hotplug.leave(device_paths(pid, {{0, 3, 1}}));
        // Unlike the arrival, the removal refreshes at once, with no wait in between.
        EXPECT_EQ(sync->take(), QStringList{"refresh()"});
        // The filter matches substrings, so it rules out drop_usb_dev_handle as well as
        // usb_dev_handle.
        EXPECT_TRUE(light->take().filter("usb_dev_handle").isEmpty());
    }
    // Other devices leave the sync page alone.
    hotplug.arrive(pad_paths(transport.addDevice(0x9005)));
    spin(60);
    EXPECT_TRUE(sync->take().filter("refresh").isEmpty());
}

TEST_F(QuelmarTest, AFailedOpenKeepsThePagesOfTheOtherDevices)
{
    Quelmar &w = start();
    hotplug.arrive(pad_paths(transport.addDevice(0x9005)));
    ASSERT_TRUE(wait_until([&] { return w.devices()->is_device_page_shown(); }));
    // A Tarsis GT whose open fails.
    hotplug.arrive(device_paths(0x3023, {{0, 3, 1}, {1, 3, 1}}));
    spin(80);
    EXPECT_FALSE(w.devices()->is_connected(5));
    EXPECT_TRUE(w.devices()->is_device_page_shown());
}

// Types 1 and 11 share one place, and the first to arrive keeps it. Type 11 is never marked
// connected even when accepted, as the character edition test shows, so the empty lighting record
// is the check that proves the refusal.
TEST_F(QuelmarTest, SecondKeyboardOfTheSameKindIsIgnored)
{
    Quelmar &w = start();
    w.devices()->return_usb_dev_handle_function(1, transport.openFor(0x3017));
    light->take();
    w.devices()->return_usb_dev_handle_function(11, transport.openFor(0x3029));
    EXPECT_TRUE(light->take().isEmpty());
    EXPECT_TRUE(w.devices()->is_connected(1));
    EXPECT_FALSE(w.devices()->is_connected(11));
}

// Receiver and cable are two USB devices that stand for one mouse, type 14. It stays connected as
// long as the receiver is present, and it is handed over with a null handle.
TEST_F(QuelmarTest, WirelessMouseReceiverAndCable)
{
    Quelmar &w = start();
    const QStringList receiver = device_paths(0x1026, {{0, 3, 1}, {1, 3, 3}}, transport.addDevice(0x1026));
    // The cable is not added to the transport, since its arrival must not lead to an open.
    const QStringList cable = device_paths(0x1027, {{0, 3, 1}, {1, 3, 3}});
    hotplug.arrive(receiver);
    spin(30);
    EXPECT_EQ(opened(transport), QVector<uint16_t>{0x1026});
    // The link report completes the hand-over of the receiver's mouse.
    light->take();
    w.devices()->WirelessConnectedCallBackCC_function(true);
    EXPECT_TRUE(w.devices()->is_connected(14));
    // value(0) gives an empty string for an empty list, so a missing call fails the comparison
    // instead of crashing the test.
    EXPECT_EQ(light->take().value(0), "usb_dev_handle(14,null)");

    // The cable arrives while the receiver is there: handed over again, no open.
    transport.clearCalls();
    hotplug.arrive(cable);
    spin(30);
    EXPECT_TRUE(opened(transport).isEmpty());
    EXPECT_TRUE(w.session().shared().wirelessCable.load());
    EXPECT_EQ(light->take().value(0), "usb_dev_handle(14,null)");

    // The cable leaves, the receiver stays: the mouse stays connected.
    hotplug.leave(cable);
    EXPECT_FALSE(w.session().shared().wirelessCable.load());
    EXPECT_TRUE(w.devices()->is_connected(14));
    EXPECT_EQ(light->take().value(0), "usb_dev_handle(14,null)");

    // With the cable already gone, losing the receiver removes the last path to the mouse, and the
    // type is released.
    hotplug.leave(receiver);
    EXPECT_FALSE(w.devices()->is_connected(14));
    EXPECT_FALSE(w.devices()->is_device_page_shown());
}

TEST_F(QuelmarTest, FirmwareGateWaitsForEveryDeviceThenChoosesThePages)
{
    Quelmar &w = start();
    w.devices()->return_usb_dev_handle_function(1, transport.openFor(0x3017));
    w.devices()->return_usb_dev_handle_function(3, transport.openFor(0x8002));
    light->take();
    // One of two connected devices has reported, so the choice of pages must still wait.
    w.firmware()->effect_usb_fw_version_function(1, 5);
    EXPECT_FALSE(w.devices()->is_device_page_shown());  // the stand has not reported yet
    EXPECT_TRUE(light->take().filter("select_effect_view").isEmpty());
    // For the stand, 102 counts as current and 101 as old, as the next test shows. This is the
    // last report due, so the pages are chosen within this call.
    w.firmware()->effect_usb_fw_version_function(3, 102);
    EXPECT_FALSE(w.firmware()->is_update_needed());
    EXPECT_TRUE(w.devices()->is_device_page_shown());
    EXPECT_TRUE(w.keys()->keyboard_assign_page_of(1)->isVisible());
    // The stand is connected too, but exactly one page is selected, and the keyboard's wins.
    EXPECT_EQ(light->take().filter("select_effect_view"), QStringList{"select_effect_view(1)"});
}

TEST_F(QuelmarTest, AnOldStandFirmwareLeadsToTheUpdatePage)
{
    install_updater();
    Quelmar &w = start();
    w.devices()->return_usb_dev_handle_function(3, transport.openFor(0x8002));
    // The stand is the only device, so its report completes the check at once; 101 is one below
    // the accepted 102.
    w.firmware()->effect_usb_fw_version_function(3, 101);
    EXPECT_TRUE(w.firmware()->is_update_needed());
    EXPECT_FALSE(light->widget()->isVisible());
    EXPECT_FALSE(w.top_menu()->isVisible());
    EXPECT_FALSE(w.devices()->is_device_page_shown());
}

TEST_F(QuelmarTest, WirelessMouseWithoutLinkIsDroppedByTheFirmwareCheck)
{
    Quelmar &w = start();
    // With no link behind the receiver, the report of version 0 must not count: both the
    // connection and the reported mark are gone afterwards.
    light->wirelessLink = 0;
    w.devices()->return_usb_dev_handle_function(14, nullptr);
    w.firmware()->effect_usb_fw_version_function(14, 0);
    EXPECT_FALSE(w.devices()->is_connected(14));
    EXPECT_FALSE(w.firmware()->is_fw_reported(14));
}

TEST_F(QuelmarTest, AHandleStillInUseIsNotClosedOnRemoval)
{
    Quelmar &w = start();
    // The lighting page now keeps hold of the handle when told to drop it. The type is still
    // released, but the handle must stay open, since closing it would leave its user with a dead
    // pointer.
    light->dropsHandles = false;
    libusb_device_handle *handle = transport.openFor(0x9005);
    w.devices()->return_usb_dev_handle_function(4, handle);
    hotplug.leave(pad_paths({1, 3}));
    EXPECT_FALSE(w.devices()->is_connected(4));
    EXPECT_FALSE(transport.isClosed(handle));
}

TEST_F(QuelmarTest, CharacterEditionKeyboardSwitchesTheSkinOnAndOff)
{
    Quelmar &w = start();
    light->take();
    // A type 11 hand-over ends up as type 1 with the skin flag set.
    w.devices()->return_usb_dev_handle_function(11, transport.openFor(0x3029));
    EXPECT_TRUE(w.devices()->is_connected(1));
    EXPECT_TRUE(w.session().skin(1));
    // The skin mode is set before the handle arrives, so the page already knows the skin when it
    // starts to use the device.
    EXPECT_EQ(light->take(), (QStringList{"sorra_keyboard_mode(1)", "usb_dev_handle(1,h)"}));

    // Removal maps back the same way: type 1 is released and the skin is switched off, so a plain
    // keyboard plugged in next starts without it.
    hotplug.leave(device_paths(0x3029, {{0, 3, 1}, {1, 3, 1}}));
    EXPECT_FALSE(w.devices()->is_connected(1));
    EXPECT_FALSE(w.session().skin(1));
    EXPECT_TRUE(light->take().contains("sorra_keyboard_mode(0)"));
}

// Both keyboards have the same ids, so only the bus location tells them apart. A removal must be
// matched against the driven location, not just the type.
TEST_F(QuelmarTest, OfTwoKeyboardsWithTheSameIdsOnlyTheOpenedOneReleasesItsTypeAndTheOtherTakesOver)
{
    Quelmar &w = start();
    const kv::UsbLocation driven = transport.addDevice(0x3017);
    hotplug.arrive(tarsis_paths(driven));
    ASSERT_TRUE(wait_until([&] { return w.devices()->is_connected(1); }));
    emit light->effect_usb_fw_version(1, 1);
    libusb_device_handle *handle = transport.callsOf(Kind::Open).last().handle;
    ASSERT_EQ(transport.locationOf(handle), driven);
    EXPECT_EQ(w.devices()->driven_location(1), driven);

    // A second keyboard of the same kind arrives: the first stays the one driven.
    const kv::UsbLocation idle = transport.addDevice(0x3017);
    hotplug.arrive(tarsis_paths(idle));
    // The second arrival changes no visible state, so the test waits for the queue of pending
    // arrivals to drain instead.
    ASSERT_TRUE(wait_until([&] { return w.devices()->pending_arrivals() == 0; }));
    EXPECT_EQ(transport.callsOf(Kind::Open).last().at, idle);  // the arrival opens the device that arrived
    EXPECT_EQ(w.devices()->driven_location(1), driven);
    light->take();

    // The idle one leaves: nothing is released, the driven one's page stays.
    transport.removeDevice(idle);
    hotplug.leave(tarsis_paths(idle));
    EXPECT_TRUE(w.devices()->is_connected(1));
    EXPECT_TRUE(w.devices()->is_device_page_shown());
    EXPECT_FALSE(transport.isClosed(handle));
    // A matching location would have recorded device_timer_stop and drop_usb_dev_handle here.
    EXPECT_TRUE(light->take().isEmpty());

    // With another keyboard of its kind on the bus, the driven one leaves: it
    // is released, and the other is opened as if it had just arrived.
    const kv::UsbLocation other = transport.addDevice(0x3017);
    hotplug.arrive(tarsis_paths(other));
    ASSERT_TRUE(wait_until([&] { return w.devices()->pending_arrivals() == 0; }));
    // Cleared so that the takeover below can be counted as exactly one open.
    transport.clearCalls();
    light->take();
    transport.removeDevice(driven);
    hotplug.leave(tarsis_paths(driven));
    // The release happens within the notice, while the takeover goes through the normal arrival
    // wait. Type 1 is therefore disconnected for a moment.
    EXPECT_TRUE(transport.isClosed(handle));
    EXPECT_FALSE(w.devices()->is_connected(1));
    EXPECT_TRUE(transport.callsOf(Kind::Open).isEmpty());  // not before the arrival wait
    ASSERT_TRUE(wait_until([&] { return w.devices()->is_connected(1); }));
    const QVector<kv::test::FakeUsbTransport::Call> opens = transport.callsOf(Kind::Open);
    ASSERT_EQ(opens.size(), 1);
    EXPECT_EQ(opens[0].at, other);
    EXPECT_EQ(w.devices()->driven_location(1), other);
    EXPECT_TRUE(light->take().contains("usb_dev_handle(1,h)"));
    // Its firmware report shows its page, as after any arrival.
    emit light->effect_usb_fw_version(1, 1);
    EXPECT_TRUE(w.devices()->is_device_page_shown());
    EXPECT_FALSE(w.no_device_page()->isVisible());
    EXPECT_TRUE(light->take().contains("read_light_apply_by_device(1,1)"));

    // The last one leaves with none of its kind left: the no-device page.
    transport.removeDevice(other);
    hotplug.leave(tarsis_paths(other));
    // Gives a takeover time to happen, so that the checks below would notice one that should not.
    spin(60);
    EXPECT_FALSE(w.devices()->is_connected(1));
    EXPECT_TRUE(w.no_device_page()->isVisible());
}

// A silent device must not block the others for good. After the wait it is treated as having
// reported a version that needs no update, and a warning names it.
TEST_F(QuelmarTest, ADeviceThatNeverReportsItsFirmwareCountsAsNoUpdateAfterTheWait)
{
    EXPECT_EQ(quelmar_services{}.firmware_report_wait_ms, 3000);
    install_updater();
    const struct {
        const char *name;
        QVector<int> connected;  // handed over in this order
        QVector<int> reporting;  // report a current version at once
        int silent;              // never reports
    } cases[] = {
        {"KVR headset stand", {1, 3}, {1}, 3},
        {"Calder headset stand", {1, 16}, {1}, 16},
        {"KVR Moravel mouse pad", {1, 18}, {1}, 18},
        {"Tarsis keyboard", {1}, {}, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        quelmar_services s = services();
        s.firmware_report_wait_ms = 100;
        Quelmar &w = start(std::move(s));
        // The profile name is emptied so that "PROFILE 1" below can only come from the binding
        // done for the silent device.
        session.set_profile_name(c.silent, QString());
        for (int type : c.connected)
            w.devices()->return_usb_dev_handle_function(type, transport.openFor(0x3017));
        g_warnings.clear();
        // Installed after the start, so that warnings from building the window are not counted.
        const QtMessageHandler previous = qInstallMessageHandler(keep_warnings);
        for (int type : c.reporting)
            w.firmware()->effect_usb_fw_version_function(type, 102);
        // The other devices have reported, yet the pages stay hidden until the wait for the silent
        // one runs out.
        EXPECT_FALSE(w.devices()->is_device_page_shown());
        const bool shown = wait_until([&] { return w.devices()->is_device_page_shown(); }, 3000);
        // Restored before the assertion below, which leaves the test on failure and would
        // otherwise keep the collecting handler installed for later tests.
        qInstallMessageHandler(previous);
        ASSERT_TRUE(shown) << "the silent device keeps every device dark";
        EXPECT_TRUE(w.firmware()->is_fw_reported(c.silent));
        EXPECT_FALSE(w.firmware()->is_update_needed());
        EXPECT_TRUE(w.keys()->keyboard_assign_page_of(1)->isVisible());
        EXPECT_TRUE(light->take().contains("read_light_apply_by_device(1,1)"));
        // Its profile from the fresh data root is bound as a reported one's is,
        // so its effect is read and streamed.
        EXPECT_EQ(session.profile_name(c.silent), QStringLiteral("PROFILE 1"));
        // Exactly one warning must contain both the device name and "firmware", so a repeated
        // warning fails as well.
        EXPECT_EQ(g_warnings.filter(QLatin1String(c.name)).filter("firmware").size(), 1) << g_warnings.join('\n').toStdString();

        // A report that comes late still counts.
        w.firmware()->effect_usb_fw_version_function(c.silent, 101);
        // Version 101 is too old for types 3, 16 and 18 and leads to an update, but it is fine for
        // the keyboard, type 1.
        EXPECT_EQ(w.firmware()->is_update_needed(), c.silent != 1);
        // Each case needs a fresh window. The reference w is invalid from here on.
        window.reset();
    }
}
