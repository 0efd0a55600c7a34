// Windows-form interface paths built from a device's interfaces and its HID
// report descriptors.
#include "platform/usb_interface_paths.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kv;

namespace {

// A vendor collection (usage page 0xFF00), repeated n times at top level, one
// with a nested collection and a long item to skip.
QByteArray descriptorWithCollections(int n)
{
    QByteArray d;
    for (int i = 0; i < n; ++i) {
        d += QByteArray::fromHex("0600FF 0901 A101");      // usage page, usage, Collection(Application)
        d += QByteArray::fromHex("8501 0902 A100 C0");     // report id, nested Collection(Physical), End
        d += QByteArray::fromHex("1500 2600FF 7508 9540 0903 8102");  // logical min/max, size, count, Input
        d += QByteArray::fromHex("C0");
    }
    return d;
}

TEST(UsbInterfacePaths, CollectionCount)
{
    EXPECT_EQ(hidTopLevelCollections(QByteArray()), 0);
    EXPECT_EQ(hidTopLevelCollections(descriptorWithCollections(1)), 1);
    EXPECT_EQ(hidTopLevelCollections(descriptorWithCollections(4)), 4);
    // A long item (0xFE, size, tag, data) is skipped whole, even if its data
    // looks like a collection.
    EXPECT_EQ(hidTopLevelCollections(QByteArray::fromHex("FE02AAA1A1") + descriptorWithCollections(2)), 2);
    // Truncated and garbage descriptors end the count without reading past.
    EXPECT_EQ(hidTopLevelCollections(QByteArray::fromHex("A101A1")), 1);
    EXPECT_EQ(hidTopLevelCollections(QByteArray::fromHex("FE")), 0);
    EXPECT_EQ(hidTopLevelCollections(QByteArray::fromHex("C0C0C0A101")), 1);
}

TEST(UsbInterfacePaths, WindowsFormPerInterfaceAndCollection)
{
    UsbDeviceInterfaces keyboard;
    keyboard.vendorId = 0x264A;
    keyboard.productId = 0x3017;
    keyboard.busNumber = 1;
    keyboard.address = 0x0B;
    keyboard.interfaces = {{0, 3, 1}, {1, 3, 1}, {2, 3, 4}};
    const QStringList paths = windowsInterfacePaths(keyboard);
    ASSERT_EQ(paths.size(), 6);
    EXPECT_EQ(paths[0], "\\\\?\\HID#VID_264A&PID_3017&MI_00#1&0B&0&0000#{4d1e55b2-f16f-11cf-88cb-001111000030}");
    EXPECT_EQ(paths[1].section('#', 1, 1), "VID_264A&PID_3017&MI_01");
    EXPECT_EQ(paths[2].section('#', 1, 1), "VID_264A&PID_3017&MI_02&Col01");
    EXPECT_EQ(paths[5].section('#', 1, 1), "VID_264A&PID_3017&MI_02&Col04");
    EXPECT_EQ(paths[5].section('#', 2, 2), "1&0B&2&0003");
    for (const QString &path : paths)
        EXPECT_EQ(path.split('#').size(), 4);

    // One interface: no "&MI_" part; hex digits in upper case.
    UsbDeviceInterfaces desk;
    desk.vendorId = 0x264A;
    desk.productId = 0x07d1;
    desk.interfaces = {{0, 3, 0}};
    EXPECT_EQ(windowsInterfacePaths(desk).value(0).section('#', 1, 1), "VID_264A&PID_07D1");

    // Non-HID interfaces get their path too; their collection count is unknown.
    UsbDeviceInterfaces headset;
    headset.vendorId = 0x264A;
    headset.productId = 0x5007;
    headset.interfaces = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 3, 1}};
    EXPECT_EQ(windowsInterfacePaths(headset).value(3).section('#', 1, 1), "VID_264A&PID_5007&MI_03");
}

TEST(UsbInterfacePaths, EveryPathNamesTheBusAndDeviceNumberOfItsDevice)
{
    UsbDeviceInterfaces device;
    device.vendorId = 0x264A;
    device.productId = 0x3017;
    device.busNumber = 3;
    device.address = 0xAB;
    device.interfaces = {{0, 3, 1}, {1, 3, 1}, {2, 3, 4}};
    const QStringList paths = windowsInterfacePaths(device);
    ASSERT_EQ(paths.size(), 6);
    for (const QString &path : paths)
        EXPECT_EQ(usbLocationOfInterfacePath(path), (UsbLocation{3, 0xAB})) << path.toStdString();

    // Anything else names no place.
    for (const char *path : {"", "#VID_264A&PID_3017&MI_01", "\\\\?\\HID#VID_264A&PID_3017#1&03#{guid}",
                             "\\\\?\\HID#VID_264A&PID_3017#1&00&1&0000#{guid}",
                             "\\\\?\\HID#VID_264A&PID_3017#999&03&1&0000#{guid}",
                             "\\\\?\\HID#VID_264A&PID_3017#1&xyz&1&0000#{guid}"})
        EXPECT_FALSE(usbLocationOfInterfacePath(QString::fromLatin1(path)).isValid()) << path;
}

TEST(UsbInterfacePaths, ReportDescriptorFromSysfs)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString dev = root.path() + "/bus/usb/devices/1-4.2";
    ASSERT_TRUE(QDir().mkpath(dev + "/1-4.2:1.2/0003:264A:3017.0007"));
    auto write = [](const QString &path, const QByteArray &content) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    };
    write(dev + "/busnum", "1\n");
    write(dev + "/devnum", "9\n");
    write(dev + "/1-4.2:1.2/0003:264A:3017.0007/report_descriptor", descriptorWithCollections(4));

    UsbDeviceInterfaces device;
    device.busNumber = 1;
    device.address = 9;
    device.ports = {4, 2};
    const QString dir = usbSysfsDeviceDir(device, root.path());
    EXPECT_EQ(dir, dev);
    EXPECT_EQ(hidTopLevelCollections(usbInterfaceReportDescriptor(dir, device, 2)), 4);
    EXPECT_TRUE(usbInterfaceReportDescriptor(dir, device, 1).isEmpty());

    // Without the port path the bus and device numbers find it.
    device.ports.clear();
    EXPECT_EQ(usbSysfsDeviceDir(device, root.path()), dev);
    device.address = 10;
    EXPECT_TRUE(usbSysfsDeviceDir(device, root.path()).isEmpty());
}

} // namespace
