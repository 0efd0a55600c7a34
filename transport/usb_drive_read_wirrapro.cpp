/*
 * Emits byte 1 of a report as a key code when byte 0 is 0x01; shorter reports and other first
 * bytes are dropped without a signal or log.
 */
#include "transport/usb_drive_read_wirrapro.h"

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
    if (report.size() >= 2 && usb_report_byte(report, 0) == 0x01)
        emit KeyCode(usb_report_byte(report, 1));
}
