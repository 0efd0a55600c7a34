/*
 * Sets the colour of one USB headset by way of UsbTransport. A successful open leaves a handle in
 * m_handle; the init and colour methods both go through transfer(), which does nothing while that
 * handle is null. So the headset has to be opened before init or colour calls have any effect.
 */
#include "transport/fans/headset_5003.h"

#include "transport/fans/fan_protocol.h"
#include "transport/headset_report.h"

#include <QDebug>

#include <array>

namespace kv::fans {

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
    // The handle is stored only once the claim has succeeded, so isOpen() also means that
    // interface 3 is claimed.
    m_handle = handle;
    return true;
}

void Headset5003::transfer(std::initializer_list<int> bytes)
{
    if (!m_handle)
        return;
    const HeadsetReport::Bytes data = HeadsetReport::make(bytes);
    qCDebug(lcFanReports) << "0x5003 headset report" << Qt::hex << data[1];
    HeadsetReport::send(m_usb, m_handle, data.data());
}

void Headset5003::init_headset_5003()
{
    transfer({0xFF, 0x02});
    transfer({0xFF, 0x03, 0x00, 0x01});
}

void Headset5003::send_headset_5003_colour(int r, int g, int b)
{
    // Red, green and blue are bytes 4, 5 and 6 of the list.
    transfer({0xFF, 0x04, 0x00, 0x00, r, g, b});
    transfer({0xFF, 0x01});
}

} // namespace kv::fans
