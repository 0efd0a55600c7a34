#pragma once
// Device-interface paths in the Windows form ("\\?\HID#VID_264A&PID_3017&MI_01#...#{guid}")
// for the interfaces of a USB device, so that code matching those paths works
// unchanged on Linux.
#include "platform/usb_location.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

namespace kv {

struct UsbInterfaceInfo {
    int number = 0;
    int interfaceClass = 0;  // 3: HID
    int collections = 0;     // top-level collections of its HID report descriptor (0: unknown)
};

struct UsbDeviceInterfaces {
    uint16_t vendorId = 0;
    uint16_t productId = 0;
    uint8_t busNumber = 0;
    uint8_t address = 0;
    QVector<uint8_t> ports;  // port path from the root hub
    int configuration = 1;   // bConfigurationValue of the active configuration
    QVector<UsbInterfaceInfo> interfaces;
};

// Top-level collections of a HID report descriptor.
int hidTopLevelCollections(const QByteArray &reportDescriptor);

// One path per interface, and per top-level collection when an interface has
// more than one ("&Col01", "&Col02", ...); a device with a single interface has
// no "&MI_" part, as on Windows.
QStringList windowsInterfacePaths(const UsbDeviceInterfaces &device);
// The bus and device number a path of windowsInterfacePaths names; invalid for
// any other path.
UsbLocation usbLocationOfInterfacePath(const QString &path);

// The sysfs folder of a USB device ("/sys/bus/usb/devices/1-4.2"), empty when
// not found.
QString usbSysfsDeviceDir(const UsbDeviceInterfaces &device, const QString &sysRoot = QStringLiteral("/sys"));
// The HID report descriptor of one interface from sysfs; empty when the kernel
// has not bound the HID driver (yet) or the interface is no HID.
QByteArray usbInterfaceReportDescriptor(const QString &deviceDir, const UsbDeviceInterfaces &device, int interfaceNumber);

} // namespace kv
