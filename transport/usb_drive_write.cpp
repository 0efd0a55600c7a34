/*
 * Sends fixed-length interrupt OUT packets through the transport, with the endpoint and length set
 * once by the derived writer's constructor. The handle arrives through set_usb_handle and is kept
 * in an atomic in the base class; until then a send returns an error without touching the
 * transport. The two desk writers also send a hello packet as soon as their handle is stored.
 */
#include "transport/usb_drive_write.h"

#include "transport/usb_logging.h"

#include <QDebug>

#include <array>

namespace {
// The desks answer this packet (0xFE 0x33, the rest zero) with FE 33 FC.
template <size_t N>
std::array<unsigned char, N> deskHello()
{
    // The empty braces zero the whole array, so just the two leading bytes need setting.
    std::array<unsigned char, N> hello{};
    hello[0] = 0xFE;
    hello[1] = 0x33;
    return hello;
}
}

UsbWriterBase::UsbWriterBase(unsigned char endpoint, int length, kv::UsbTransport *transport, QObject *parent)
    : QObject(parent), m_endpoint(endpoint), m_length(length),
      m_transport(transport ? *transport : kv::usbTransport())
{
    kv::registerUsbMetaTypes();
}

int UsbWriterBase::send(const unsigned char *data)
{
    // The atomic is read once, so the null check and the transfer use the same pointer even if
    // another thread stores a new handle in between.
    libusb_device_handle *handle = m_handle;
    if (!handle)
        return LIBUSB_ERROR_NO_DEVICE;
    if (!data)
        return LIBUSB_ERROR_INVALID_PARAM;
    int transferred = 0;
    // libusb does not write through the buffer of an OUT transfer.
    return m_transport.interruptTransfer(handle, m_endpoint, const_cast<unsigned char *>(data),
                                         m_length, &transferred, usb_io::kWriteTimeoutMs);
}

// The reports lie back to back: report i starts at i * m_length, so the buffer must hold count *
// m_length bytes.
int UsbWriterBase::send_sequence(const unsigned char *reports, int count, unsigned int pauseUs)
{
    libusb_device_handle *handle = m_handle;
    if (!handle)
        return LIBUSB_ERROR_NO_DEVICE;
    if (!reports)
        return LIBUSB_ERROR_INVALID_PARAM;
    return m_transport.interruptSequence(handle, m_endpoint, reports, m_length, count, pauseUs, usb_io::kWriteTimeoutMs);
}

usb_drive_write::usb_drive_write(kv::UsbTransport *transport, QObject *parent)
    : UsbWriterBase(kEndpoint, kLength, transport, parent)
{
}

void usb_drive_write::set_usb_handle(libusb_device_handle *handle)
{
    store_handle(handle);
}

int usb_drive_write::write_cmd(unsigned char *report)
{
    // The writer's full length is read whatever the command's size, so the buffer must hold 64
    // bytes.
    return send(report);
}

usb_drive_write_CalderDesk::usb_drive_write_CalderDesk(kv::UsbTransport *transport, QObject *parent)
    : UsbWriterBase(kEndpoint, kLength, transport, parent)
{
}

void usb_drive_write_CalderDesk::set_usb_handle(libusb_device_handle *handle)
{
    qDebug() << "usb_drive_write_CalderDesk_set_usb_handle11";
    store_handle(handle);
    qDebug() << "usb_drive_write_CalderDesk_set_usb_handle22";
    // The hello goes out through the stored handle, so it has to follow store_handle. With a null
    // handle it ends in LIBUSB_ERROR_NO_DEVICE and nothing is sent.
    auto hello = deskHello<kLength>();
    teeeeee_cmd(hello.data());
}

int usb_drive_write_CalderDesk::teeeeee_cmd(unsigned char *packet)
{
    qCDebug(lcUsbIo) << "usb_drive_write_CalderDesk_teeeeee_cmd";
    return send(packet);
}

usb_drive_write_kvrdesk::usb_drive_write_kvrdesk(kv::UsbTransport *transport, QObject *parent)
    : UsbWriterBase(kEndpoint, kLength, transport, parent)
{
}

void usb_drive_write_kvrdesk::set_usb_handle(libusb_device_handle *handle)
{
    store_handle(handle);
    auto hello = deskHello<kLength>();
    teeeeee_cmd(hello.data());
}

int usb_drive_write_kvrdesk::teeeeee_cmd(unsigned char *frame)
{
    return send(frame);
}
