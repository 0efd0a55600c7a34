#pragma once
// The 16-byte output report of the USB headsets (report id 0xFF first), sent
// as one class SET_REPORT control transfer to interface 3 with a 20 ms
// time-out. The 0x5003 headset of the colour sync and the WirraPro use it.
#include "platform/usb_transport.h"

#include <array>
#include <cstdint>
#include <initializer_list>

namespace kv {

struct HeadsetReport {
    static constexpr int kInterface = 3;
    static constexpr unsigned int kTimeoutMs = 20;
    static constexpr uint16_t kLength = 16;
    using Bytes = std::array<unsigned char, kLength>;

    // The given leading bytes (low 8 bits each, at most 16), the rest zero.
    static Bytes make(std::initializer_list<int> bytes);
    // The libusb result; LIBUSB_ERROR_NO_DEVICE without a handle and
    // LIBUSB_ERROR_INVALID_PARAM without a report.
    static int send(UsbTransport &usb, libusb_device_handle *handle, const unsigned char *report);
};

} // namespace kv
