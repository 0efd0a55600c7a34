#pragma once
// The USB headset with product id 0x5003: its colour is set with the headsets'
// 16-byte output reports (transport/headset_report.h) on interface 3. Used on
// the forwarder's thread.
#include "platform/usb_transport.h"
#include "transport/headset_report.h"

#include <cstdint>
#include <initializer_list>

namespace kv::fans {

class Headset5003 {
public:
    static constexpr uint16_t kVendorId = 0x264A;
    static constexpr uint16_t kProductId = 0x5003;
    static constexpr int kInterface = HeadsetReport::kInterface;

    explicit Headset5003(UsbTransport &usb);
    ~Headset5003();
    Headset5003(const Headset5003 &) = delete;
    Headset5003 &operator=(const Headset5003 &) = delete;

    // Opens the headset anew (an earlier handle is closed) and claims interface 3.
    bool open_headset_5003();
    void init_headset_5003();
    // The colour transfer followed by the apply transfer.
    void send_headset_5003_colour(int r, int g, int b);

    bool isOpen() const { return m_handle != nullptr; }

private:
    void transfer(std::initializer_list<int> bytes);
    void close();

    UsbTransport &m_usb;
    libusb_device_handle *m_handle = nullptr;
};

} // namespace kv::fans
