/*
 * Lays a chain of four entries into the testbed's sysfs, where the path that one umockdev call
 * returns is the parent given to the next: USB device, interface, HID device, hidraw node. The ids
 * and the number from the spec are worked into the names and properties of these entries. The
 * node's path is handed back only once its "device" link stands too.
 */
#include "emulated_hidraw.h"

#include <unistd.h>

namespace kv::test {

namespace {
QByteArray hex4(uint16_t v)
{
    // Pads to four lower-case digits, so 0x7D1 becomes "07d1"; the HID names below turn it to
    // upper case.
    return QByteArray::number(v, 16).rightJustified(4, '0');
}
} // namespace

QByteArray add_emulated_hidraw(UMockdevTestbed *testbed, const EmulatedHidrawSpec &spec)
{
    const QByteArray vid = hex4(spec.vendorId);
    const QByteArray pid = hex4(spec.productId);
    const QByteArray n = QByteArray::number(spec.number);
    const QByteArray port = "1-" + n;
    gchar *usb = umockdev_testbed_add_device(testbed, "usb", port.constData(), nullptr, "idVendor", vid.constData(),
                                             "idProduct", pid.constData(), "busnum", "1", "devnum", n.constData(),
                                             "manufacturer", "KV", "product", spec.product.constData(), nullptr,
                                             "DEVTYPE", "usb_device", nullptr);
    const QByteArray ifaceName = port + ":1.0";
    gchar *iface = umockdev_testbed_add_device(testbed, "usb", ifaceName.constData(), usb, "bInterfaceNumber", "00",
                                               nullptr, "DEVTYPE", "usb_interface", nullptr);
    // For 0x264A:0x3017 and number 7 this gives "0003:264A:3017.0007", and the id below
    // "0003:0000264A:00003017".
    const QByteArray hidName = "0003:" + vid.toUpper() + ":" + pid.toUpper() + ".000" + n;
    const QByteArray hidId = "0003:0000" + vid.toUpper() + ":0000" + pid.toUpper();
    gchar *hid = umockdev_testbed_add_device(testbed, "hid", hidName.constData(), iface, nullptr, "HID_ID",
                                             hidId.constData(), "HID_NAME", spec.product.constData(), "HID_UNIQ", "",
                                             nullptr);
    // The spec is const and umockdev wants a writable pointer, hence the copy.
    QByteArray descriptor = spec.descriptor;
    umockdev_testbed_set_attribute_binary(testbed, hid, "report_descriptor",
                                          reinterpret_cast<guint8 *>(descriptor.data()),
                                          static_cast<gsize>(descriptor.size()));
    const QByteArray rawName = "hidraw" + n;
    const QByteArray devName = "/dev/" + rawName;
    const QByteArray minor = n;
    gchar *raw = umockdev_testbed_add_device(testbed, "hidraw", rawName.constData(), hid, nullptr, "DEVNAME",
                                             devName.constData(), "MAJOR", "240", "MINOR", minor.constData(), nullptr);
    QByteArray out;
    if (raw) {
        // The kernel links a hidraw node to its HID device as "device";
        // hidapi reads the ids through that link when it filters by them.
        gchar *root = umockdev_testbed_get_root_dir(testbed);
        // A relative link target counts from the folder that holds the link, so ".." leads from
        // the node's folder to the HID device above it.
        const QByteArray link = QByteArray(root) + QByteArray(raw) + QByteArray("/device");
        g_free(root);
        if (::symlink("..", link.constData()) == 0)
            out = raw;
    }
    g_free(usb);
    g_free(iface);
    g_free(hid);
    g_free(raw);
    return out;
}

} // namespace kv::test
