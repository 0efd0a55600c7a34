// The real libusb path, without hardware: a Tarsis keyboard emulated on a
// umockdev testbed is found, opened and claimed by the USB manager, receives
// 64-byte reports byte for byte, sends reports to its reader, and leaves.
// Before Qt: glib names a member "signals".
#include "tests/core/common/store_root_scope.h"
#include <umockdev.h>

#include "platform/libusb_transport.h"
#include "platform/usb_hotplug.h"
#include "transport/sand_cmd.h"
#include "transport/usb_drive.h"
#include "transport/usb_drive_read.h"
#include "transport/usb_drive_write.h"
#include "transport/usb_reader_thread.h"

#include "tests/support/umockdev/emulated_usb_device.h"
#include "tests/support/umockdev/wait_until.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <unistd.h>

#include <cstdio>

#include <array>
#include <functional>

using namespace kv::test;

namespace {

class UsbUmockdev : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!UmockdevBed::inMockEnvironment())
            GTEST_SKIP() << "needs the umockdev preload (umockdev-wrapper)";
        ASSERT_TRUE(root.isValid());
        rootScope = std::make_unique<StoreRootScope>(root.path());  // the scan's start-up trace goes here
        keyboard = bed.addUsbDevice(tarsisKeyboardSpec(), 1, 2);
        ASSERT_TRUE(keyboard);
    }

    // The keyboard opened and claimed as its arrival does: the handle handed
    // over, or null.
    static libusb_device_handle *openKeyboard(USB_drive &drive)
    {
        libusb_device_handle *handle = nullptr;
        QObject scope;
        QObject::connect(&drive, &USB_drive::usb_drive_dev_handle, &scope,
                         [&](int, libusb_device_handle *h) { handle = h; });
        drive.add_usb_init_type(1);
        return handle;
    }

    QTemporaryDir root;
    std::unique_ptr<StoreRootScope> rootScope;
    UmockdevBed bed;
    std::unique_ptr<EmulatedUsbDevice> keyboard;
};

TEST_F(UsbUmockdev, EnumerationSeesTheEmulatedKeyboard)
{
    std::vector<kv::UsbDeviceEntry> devices;
    ASSERT_EQ(kv::LibusbTransport::instance().deviceList(devices), 0);
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].vendorId, 0x264A);
    EXPECT_EQ(devices[0].productId, 0x3017);
    EXPECT_EQ(devices[0].busNumber, 1);
    EXPECT_EQ(devices[0].address, 2);
}

TEST_F(UsbUmockdev, ScanOpensClaimsAndWritesReachTheDevice)
{
    sand_cmd manager;
    QVector<QPair<int, libusb_device_handle *>> handed;
    QObject::connect(&manager, &sand_cmd::return_usb_dev_handle,
                     [&](int type, libusb_device_handle *h) { handed << qMakePair(type, h); });
    QSignalSpy connected(&manager, &sand_cmd::return_usb_drive_connect);
    manager.set_usb_init();

    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].first, 1);
    ASSERT_NE(handed[0].second, nullptr);
    EXPECT_EQ(keyboard->claimedInterfaces(), QSet<int>{1});
    ASSERT_EQ(connected.count(), 2);

    usb_drive_write writer;
    writer.set_usb_handle(handed[0].second);
    std::array<unsigned char, 64> report{};
    for (size_t i = 0; i < report.size(); ++i)
        report[i] = static_cast<unsigned char>(0xC0 + i * 3);
    EXPECT_EQ(writer.write_cmd(report.data()), 0);
    ASSERT_TRUE(keyboard->waitForReceived(0x04, 1, 2000));
    EXPECT_EQ(keyboard->received(0x04).value(0),
              QByteArray(reinterpret_cast<const char *>(report.data()), 64));

    // Released and closed: the interface goes back.
    manager.release_usb_type(1);
    EXPECT_TRUE(keyboard->claimedInterfaces().isEmpty());
    EXPECT_EQ(writer.write_cmd(report.data()), LIBUSB_ERROR_NO_DEVICE);
}

TEST_F(UsbUmockdev, ReportsReachTheReaderAndRemovalStopsIt)
{
    kv::UsbHotplug hotplug;
    QSignalSpy removed(&hotplug, &kv::UsbHotplug::deviceInterfaceRemoved);
    ASSERT_TRUE(hotplug.start());

    USB_drive drive;
    libusb_device_handle *handle = openKeyboard(drive);
    ASSERT_NE(handle, nullptr);

    auto *reader = new usb_drive_read;
    QSignalSpy keys(reader, &usb_drive_read::read_keyboard_data);
    QSignalSpy stopped(reader, &UsbReaderBase::reader_stopped);
    UsbReaderThread host(reader);
    host.start();
    reader->set_usb_handle(handle);

    QByteArray press(64, '\0');
    press[0] = char(0x43);
    press[1] = char(0x01);
    press[4] = char(0x29);
    press[5] = char(0xC0);
    keyboard->sendIn(0x83, press);
    ASSERT_TRUE(waitUntil([&] { return keys.count() > 0; }));
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys[0][0].toInt(), 0x29);

    keyboard->unplug();
    EXPECT_TRUE(waitUntil([&] { return stopped.count() > 0; }));
    EXPECT_TRUE(waitUntil([&] { return removed.count() >= 6; }));
    QStringList parts;
    for (const auto &args : removed)
        parts << args[0].toString().section('#', 1, 1);
    EXPECT_EQ(parts, (QStringList{"VID_264A&PID_3017&MI_00", "VID_264A&PID_3017&MI_01",
                                  "VID_264A&PID_3017&MI_02&Col01", "VID_264A&PID_3017&MI_02&Col02",
                                  "VID_264A&PID_3017&MI_02&Col03", "VID_264A&PID_3017&MI_02&Col04"}));
    host.shutdown();
    drive.release_usb_type(1);
}

} // namespace

namespace {

TEST_F(UsbUmockdev, ArrivalAnnouncesEveryInterfaceAndCollection)
{
    kv::UsbHotplug hotplug;
    QSignalSpy arrived(&hotplug, &kv::UsbHotplug::deviceInterfaceArrived);
    ASSERT_TRUE(hotplug.start());
    // The keyboard that was there before is not announced.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(arrived.count(), 0);

    auto second = bed.addUsbDevice(tarsisKeyboardSpec(), 2, 3);
    ASSERT_TRUE(second);
    ASSERT_TRUE(waitUntil([&] { return arrived.count() >= 6; }));
    QStringList paths;
    for (const auto &args : arrived)
        paths << args[0].toString();
    EXPECT_EQ(paths.value(1), "\\\\?\\HID#VID_264A&PID_3017&MI_01#1&03&1&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
    EXPECT_EQ(paths.value(5).section('#', 1, 1), "VID_264A&PID_3017&MI_02&Col04");
    hotplug.stop();
}

} // namespace

namespace {

// A silent keyboard costs its reader one IN transfer that waits without a
// time-out (no read cycle while nothing comes); each report that comes is
// decoded and the same read is submitted again. Closing the handle while that
// read waits ends it: the reader learns that the device is gone and stops (no
// use of a freed handle), and the interface is released.
TEST_F(UsbUmockdev, ReaderKeepsOneLongLivedReadAndAReleaseDuringItIsSafe)
{
    USB_drive drive;
    libusb_device_handle *handle = openKeyboard(drive);
    ASSERT_NE(handle, nullptr);

    auto *reader = new usb_drive_read;
    QSignalSpy stopped(reader, &UsbReaderBase::reader_stopped);
    QSignalSpy keys(reader, &usb_drive_read::read_keyboard_data);
    UsbReaderThread host(reader);
    host.start();
    reader->set_usb_handle(handle);
    ASSERT_TRUE(waitUntil([&] { return keyboard->submittedUrbs(0x83) > 0; }));
    // Longer than several of the old read time-outs.
    waitUntil([] { return false; }, 900);
    EXPECT_EQ(keyboard->submittedUrbs(0x83), 1);

    QByteArray press(64, '\0');
    press[0] = char(0x43);
    press[1] = char(0x01);
    press[4] = char(0x29);
    press[5] = char(0xC0);
    for (int i = 0; i < 3; ++i)
        keyboard->sendIn(0x83, press);
    ASSERT_TRUE(waitUntil([&] { return keys.count() == 3; }));
    EXPECT_TRUE(waitUntil([&] { return keyboard->submittedUrbs(0x83) == 4; }));

    drive.release_usb_type(1);
    EXPECT_TRUE(waitUntil([&] { return stopped.count() > 0; }));
    EXPECT_TRUE(waitUntil([&] { return keyboard->claimedInterfaces().isEmpty(); }));
}

// A reader stopped and its handle closed right after, as when a keyboard's
// command object ends and the USB manager lets go of it: the interfaces are
// released by the time the close returns (the device may be opened and
// claimed anew at once), not later on the transport's event thread.
TEST_F(UsbUmockdev, CloseRightAfterAReaderStopReleasesTheInterfacesAtOnce)
{
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        USB_drive drive;
        libusb_device_handle *handle = openKeyboard(drive);
        ASSERT_NE(handle, nullptr);
        ASSERT_TRUE(keyboard->claimedInterfaces().contains(1));

        auto *reader = new usb_drive_read;
        UsbReaderThread host(reader);
        host.start();
        reader->set_usb_handle(handle);
        ASSERT_TRUE(waitUntil([&] { return keyboard->submittedUrbs(0x83) > round; }));
        host.shutdown();
        drive.release_usb_type(1);
        EXPECT_TRUE(keyboard->claimedInterfaces().isEmpty());
    }
}

// An interface whose HID driver never shows its report descriptor is still
// announced, without collections, once the wait for the driver is over.
TEST_F(UsbUmockdev, InterfaceWithoutReportDescriptorIsAnnouncedAfterTheWait)
{
    kv::UsbHotplug hotplug;
    QSignalSpy arrived(&hotplug, &kv::UsbHotplug::deviceInterfaceArrived);
    ASSERT_TRUE(hotplug.start());

    EmulatedUsbDeviceSpec pad{0x264A, 0x9007, {}};
    pad.interfaces << EmulatedInterface{0, 3, vendorReportDescriptor(1), {{0x81, 64}, {0x02, 64}}};
    pad.interfaces << EmulatedInterface{1, 3, QByteArray(), {{0x83, 64}}};
    auto device = bed.addUsbDevice(pad, 3, 4);
    ASSERT_TRUE(device);
    ASSERT_TRUE(waitUntil([&] { return arrived.count() >= 2; }, 5000));
    EXPECT_EQ(arrived[0][0].toString().section('#', 1, 1), "VID_264A&PID_9007&MI_00");
    EXPECT_EQ(arrived[1][0].toString().section('#', 1, 1), "VID_264A&PID_9007&MI_01");
}

// What libusb says itself (here: a device plugged in whose sysfs attributes
// lack the kernel's closing newline, which libusb warns about at the scan's
// level) reaches the program's log, and nothing of it the terminal.
TEST_F(UsbUmockdev, LibusbsOwnWarningsGoToTheLogNotTheTerminal)
{
    kv::LibusbTransport &usb = kv::LibusbTransport::instance();
    ASSERT_EQ(usb.init(), 0);
    usb.setDebugLevel(3);

    static QStringList logged;
    logged.clear();
    const QtMessageHandler before = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        logged << m;
    });
    QTemporaryFile terminal;
    ASSERT_TRUE(terminal.open());
    std::fflush(stderr);
    const int saved = ::dup(2);
    ::dup2(terminal.handle(), 2);

    EmulatedUsbDeviceSpec spec = tarsisKeyboardSpec();
    spec.productId = 0x3033;
    const QByteArray descriptors = usbDescriptors(spec);
    gchar *sys = umockdev_testbed_add_device(bed.testbed(), "usb", "1-7", nullptr, "busnum", "1", "devnum", "9",
                                             "speed", "12", "bConfigurationValue", "1", "bNumInterfaces", "3",
                                             "idVendor", "264a", "idProduct", "3033", "devpath", "7", nullptr,
                                             "DEVNAME", "/dev/bus/usb/001/009", "DEVTYPE", "usb_device", "BUSNUM",
                                             "001", "DEVNUM", "009", nullptr);
    ASSERT_NE(sys, nullptr);
    umockdev_testbed_set_attribute_binary(bed.testbed(), sys, "descriptors",
                                          reinterpret_cast<guint8 *>(const_cast<char *>(descriptors.constData())),
                                          descriptors.size());
    umockdev_testbed_uevent(bed.testbed(), sys, "add");
    const bool said = waitUntil([] { return logged.join('\n').contains(QLatin1String("newline")); }, 5000);
    std::vector<kv::UsbDeviceEntry> devices;
    usb.deviceList(devices);
    umockdev_testbed_uevent(bed.testbed(), sys, "remove");
    umockdev_testbed_remove_device(bed.testbed(), sys);
    g_free(sys);

    std::fflush(stderr);
    ::dup2(saved, 2);
    ::close(saved);
    qInstallMessageHandler(before);
    EXPECT_TRUE(said) << logged.join('\n').toStdString();
    EXPECT_TRUE(logged.join('\n').contains(QLatin1String("libusb:")));
    terminal.seek(0);
    const QByteArray printed = terminal.readAll();
    EXPECT_TRUE(printed.isEmpty()) << printed.toStdString();
}

} // namespace
