/*
 * Builds Windows-form paths from a USB device's description, reads the bus and device number back
 * out of them, and gets HID report descriptors from sysfs. usbSysfsDeviceDir() finds the folder,
 * usbInterfaceReportDescriptor() reads from it and hidTopLevelCollections() counts; the caller
 * stores that count in the interface, where it decides how many paths windowsInterfacePaths()
 * makes. The functions keep no state and answer a failed lookup with an empty value. The instance
 * part of a path is written and parsed here, so both sides must change together.
 */
#include "platform/usb_interface_paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kv {

namespace {
// The HID device-interface class the paths name.
const char kHidInterfaceGuid[] = "{4d1e55b2-f16f-11cf-88cb-001111000030}";

QString hex4(unsigned value) { return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper(); }
QString hex2(unsigned value) { return QStringLiteral("%1").arg(value, 2, 16, QLatin1Char('0')).toUpper(); }

// A file that cannot be opened and an empty one give the same empty result. The limit bounds the
// read whatever size the file system reports.
QByteArray readSmallFile(const QString &path, qint64 limit = 65536)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(limit);
}
} // namespace

// Walks the descriptor item by item and counts the collections opened at depth 0. In a short
// item's first byte, bits 0-1 give the data size, 2-3 the type and 4-7 the tag: 0xA1 is type 0,
// tag 10 with one data byte, so it opens a collection, and 0xC0 closes one. A truncated last item
// just moves the index past the end.
int hidTopLevelCollections(const QByteArray &descriptor)
{
    int depth = 0;
    int topLevel = 0;
    int i = 0;
    const int size = descriptor.size();
    while (i < size) {
        const auto prefix = static_cast<unsigned char>(descriptor[i]);
        if (prefix == 0xFE) {  // long item: size byte, tag byte, data
            if (i + 1 >= size)
                break;
            i += 3 + static_cast<unsigned char>(descriptor[i + 1]);
            continue;
        }
        // The size code 3 stands for four data bytes; 0 to 2 mean themselves.
        const int dataSize = (prefix & 0x03) == 3 ? 4 : (prefix & 0x03);
        const int type = (prefix >> 2) & 0x03;
        const int tag = prefix >> 4;
        if (type == 0 && tag == 0x0A) {         // Collection
            if (depth == 0)
                ++topLevel;
            ++depth;
        } else if (type == 0 && tag == 0x0C) {  // End Collection
            // A surplus end item is ignored; a negative depth would hide the next top-level
            // collection.
            if (depth > 0)
                --depth;
        }
        i += 1 + dataSize;
    }
    return topLevel;
}

// For product 3017 of vendor 264A on bus 1, address 12, the second collection of interface 1 in a
// composite device gets the ids VID_264A&PID_3017&MI_01&Col02 and the instance 1&0C&1&0001. Bus
// and address in the instance keep two identical devices apart.
QStringList windowsInterfacePaths(const UsbDeviceInterfaces &device)
{
    QStringList paths;
    const QString ids = QStringLiteral("VID_%1&PID_%2").arg(hex4(device.vendorId), hex4(device.productId));
    const bool composite = device.interfaces.size() > 1;
    for (const UsbInterfaceInfo &iface : device.interfaces) {
        QString name = ids;
        if (composite)
            name += QStringLiteral("&MI_%1").arg(hex2(static_cast<unsigned>(iface.number)));
        // An unknown count of 0 still gives one path, without a collection suffix.
        const int collections = iface.collections > 1 ? iface.collections : 1;
        for (int c = 1; c <= collections; ++c) {
            QString part = name;
            if (iface.collections > 1)
                part += QStringLiteral("&Col%1").arg(hex2(static_cast<unsigned>(c)));
            const QString instance = QStringLiteral("%1&%2&%3&%4")
                                         .arg(device.busNumber)
                                         .arg(hex2(device.address))
                                         .arg(iface.number)
                                         .arg(c - 1, 4, 10, QLatin1Char('0'));
            paths << QStringLiteral("\\\\?\\HID#%1#%2#%3").arg(part, instance, QLatin1String(kHidInterfaceGuid));
        }
    }
    return paths;
}

UsbLocation usbLocationOfInterfacePath(const QString &path)
{
    // "\\?\HID#<ids>#<bus>&<address, hex>&<interface>&<collection>#<guid>"
    const QStringList parts = path.split(QLatin1Char('#'));
    if (parts.size() != 4)
        return {};
    const QStringList instance = parts.at(2).split(QLatin1Char('&'));
    if (instance.size() != 4)
        return {};
    bool busOk = false;
    bool addressOk = false;
    const uint bus = instance.at(0).toUInt(&busOk, 10);
    const uint address = instance.at(1).toUInt(&addressOk, 16);
    // Checked before the casts below, which would otherwise turn bus 256 into 0. Address 0 is the
    // mark of an invalid location.
    if (!busOk || !addressOk || bus > 0xFF || address == 0 || address > 0xFF)
        return {};
    return UsbLocation{static_cast<uint8_t>(bus), static_cast<uint8_t>(address)};
}

QString usbSysfsDeviceDir(const UsbDeviceInterfaces &device, const QString &sysRoot)
{
    const QString base = sysRoot + QStringLiteral("/bus/usb/devices/");
    if (!device.ports.isEmpty()) {
        QStringList ports;
        for (uint8_t port : device.ports)
            ports << QString::number(port);
        // Bus 1 with ports 4 and 2 gives the folder name 1-4.2.
        const QString dir = base + QString::number(device.busNumber) + QLatin1Char('-') + ports.join(QLatin1Char('.'));
        if (QFile::exists(dir + QStringLiteral("/busnum")))
            return dir;
    }
    // Otherwise the device whose bus and device numbers match.
    const QStringList entries = QDir(base).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &entry : entries) {
        const QString dir = base + entry;
        // Interface folders have no busnum file; their empty text reads as 0 and does not match a
        // real bus.
        if (readSmallFile(dir + QStringLiteral("/busnum")).trimmed().toInt() == device.busNumber
            && readSmallFile(dir + QStringLiteral("/devnum")).trimmed().toInt() == device.address)
            return dir;
    }
    return {};
}

QByteArray usbInterfaceReportDescriptor(const QString &deviceDir, const UsbDeviceInterfaces &device, int interfaceNumber)
{
    if (deviceDir.isEmpty())
        return {};
    // The interface folder repeats the device's name: 1-4.2 with configuration 1 and interface 0
    // holds 1-4.2:1.0.
    const QString interfaceDir = deviceDir + QLatin1Char('/') + QFileInfo(deviceDir).fileName()
                                 + QStringLiteral(":%1.%2").arg(device.configuration).arg(interfaceNumber);
    // The HID driver's child: "0003:264A:3017.0001".
    const QStringList children = QDir(interfaceDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    for (const QString &child : children) {
        // Two colons single out the HID child from the other folders here.
        if (child.count(QLatin1Char(':')) != 2)
            continue;
        const QByteArray descriptor = readSmallFile(interfaceDir + QLatin1Char('/') + child + QStringLiteral("/report_descriptor"));
        if (!descriptor.isEmpty())
            return descriptor;
    }
    return {};
}

} // namespace kv
