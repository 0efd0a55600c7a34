#include "transport/fans/headset_5003.h"

#include "transport/fans/fan_protocol.h"

#include <QDebug>

#include <array>

namespace kv::fans {

namespace {
constexpr uint8_t kClassInterfaceOut = 0x21;
constexpr uint8_t kSetReport = 0x09;
constexpr uint16_t kReportValue = 0x02FF;
} // namespace

Headset5003::Headset5003(UsbTransport &usb) : m_usb(usb) {}

Headset5003::~Headset5003()
{
    close();
}

void Headset5003::close()
{
    if (!m_handle)
        return;
    m_usb.closeDevice(m_handle);
    m_handle = nullptr;
}

bool Headset5003::open_headset_5003()
{
    close();
    const int init = m_usb.init();
    if (init < 0) {
        qWarning() << "0x5003 headset: libusb not available:" << usbErrorName(init);
        return false;
    }
    m_usb.setDebugLevel(3);
    libusb_device_handle *handle = m_usb.openDevice(kVendorId, kProductId);
    if (!handle)
        return false;
    const int claimed = m_usb.claimInterface(handle, kInterface);
    if (claimed < 0) {
        qWarning() << "0x5003 headset: claiming interface 3 failed:" << usbErrorName(claimed);
        m_usb.closeDevice(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

void Headset5003::transfer(std::initializer_list<int> bytes)
{
    if (!m_handle)
        return;
    std::array<unsigned char, kReportLength> data{};
    std::size_t n = 0;
    for (int byte : bytes)
        data[n++] = static_cast<unsigned char>(byte & 0xFF);
    qCDebug(lcFanReports) << "0x5003 headset report" << Qt::hex << bytes.begin()[1];
    m_usb.controlTransfer(m_handle, kClassInterfaceOut, kSetReport, kReportValue, kInterface, data.data(),
                          kReportLength, kTimeoutMs);
}

void Headset5003::init_headset_5003()
{
    transfer({0xFF, 0x02});
    transfer({0xFF, 0x03, 0x00, 0x01});
}

void Headset5003::send_headset_5003_colour(int r, int g, int b)
{
    transfer({0xFF, 0x04, 0x00, 0x00, r, g, b});
    transfer({0xFF, 0x01});
}

} // namespace kv::fans
