#include "transport/usb_drive_read_wirrapro.h"

namespace {
unsigned char at(const QByteArray &report, int i)
{
    return static_cast<unsigned char>(report.at(i));
}
}

usb_drive_read_wirrapro::usb_drive_read_wirrapro(kv::UsbTransport *transport, QObject *parent)
    : UsbReaderBase(kEndpoint, kLength, usb_io::kReadTimeoutMs, false, transport, parent)
{
}

void usb_drive_read_wirrapro::set_usb_handle(libusb_device_handle *handle)
{
    store_handle(handle, true);
}

void usb_drive_read_wirrapro::decode_report(const QByteArray &report)
{
    if (report.size() >= 2 && at(report, 0) == 0x01)
        emit KeyCode(at(report, 1));
}
