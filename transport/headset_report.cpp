/*
 * Pads or cuts a byte list to the report size and passes such a buffer to the USB transport.
 */
#include "transport/headset_report.h"

namespace kv {

namespace {
constexpr uint8_t kClassInterfaceOut = 0x21;
constexpr uint8_t kSetReport = 0x09;
constexpr uint16_t kReportValue = 0x02FF;  // output report, id 0xFF
} // namespace

// For example 0xFF, 1, 300 gives FF 01 2C and thirteen zeros.
HeadsetReport::Bytes HeadsetReport::make(std::initializer_list<int> bytes)
{
    Bytes data{};
    std::size_t n = 0;
    for (int byte : bytes) {
        if (n == data.size())
            break;
        data[n++] = static_cast<unsigned char>(byte & 0xFF);
    }
    return data;
}

// The report must hold at least kLength bytes, since that fixed length is passed on.
int HeadsetReport::send(UsbTransport &usb, libusb_device_handle *handle, const unsigned char *report)
{
    if (!handle)
        return LIBUSB_ERROR_NO_DEVICE;
    if (!report)
        return LIBUSB_ERROR_INVALID_PARAM;
    // libusb only reads an OUT buffer.
    return usb.controlTransfer(handle, kClassInterfaceOut, kSetReport, kReportValue, kInterface,
                               const_cast<unsigned char *>(report), kLength, kTimeoutMs);
}

} // namespace kv
