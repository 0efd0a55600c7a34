#pragma once
// A HID device of the maker as the kernel shows it in sysfs, on a umockdev
// testbed: USB device, its interface, the HID device with its report
// descriptor, and the hidraw node linked to it. Enough for hidapi to list the
// device; what happens on the node is the test's.
#include <umockdev.h>

#include <QByteArray>

#include <cstdint>

namespace kv::test {

struct EmulatedHidrawSpec {
    uint16_t vendorId = 0x264A;
    uint16_t productId = 0;
    int number = 7;                     // /dev/hidraw<number>, bus device number
    QByteArray product = "KV device";
    QByteArray descriptor;              // the report descriptor
};

// Adds the device; returns the hidraw node's sysfs path ("" on failure).
QByteArray add_emulated_hidraw(UMockdevTestbed *testbed, const EmulatedHidrawSpec &spec);

} // namespace kv::test
