/*
 * Reads the desk on request and turns the position answer into four signals. request_readback
 * queues one read to this object's thread; the answer goes through decode_report, and
 * m_readPending keeps further requests from piling up.
 */
#include "transport/usb_drive_read_CalderDesk.h"

#include "transport/usb_logging.h"

#include <QDebug>

namespace {
bool startsWith(const QByteArray &report, unsigned char a, unsigned char b, unsigned char c)
{
    return report.size() >= 3 && usb_report_byte(report, 0) == a && usb_report_byte(report, 1) == b
           && usb_report_byte(report, 2) == c;
}
}

usb_drive_read_CalderDesk::usb_drive_read_CalderDesk(kv::UsbTransport *transport, QObject *parent)
    : UsbReaderBase(kEndpoint, kLength, usb_io::kDeskReadTimeoutMs, true, transport, parent)
{
}

void usb_drive_read_CalderDesk::set_usb_handle(libusb_device_handle *handle)
{
    qDebug() << "usb_drive_read_CalderDesk_set_usb_handle()";
    store_handle(handle, false);
}

void usb_drive_read_CalderDesk::request_readback()
{
    // exchange returns the old value, so of several callers only the one that finds false queues a
    // read.
    if (m_readPending.exchange(true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            readback();
            // Cleared only after the read is done. The queued call needs the thread's event loop;
            // until it runs, new requests are absorbed.
            m_readPending = false;
        },
        Qt::QueuedConnection);
}

void usb_drive_read_CalderDesk::after_read(int result)
{
    // The owner asks every 500 ms.
    qCDebug(lcUsbIo) << "readback()" << result;
}

void usb_drive_read_CalderDesk::decode_report(const QByteArray &report)
{
    if (startsWith(report, 0x33, 0x56, 0x01)) {
        // Bytes 4 to 7 are used, so a shorter answer is dropped whole and no partial set is
        // emitted.
        if (report.size() < 8)
            return;
        qCDebug(lcUsbIo) << "readback()3356";
        emit emitNowHeight(usb_report_byte(report, 4));
        emit emitLightOpen(usb_report_byte(report, 5));
        emit emitUpLimit(usb_report_byte(report, 6));
        emit emitDownLimit(usb_report_byte(report, 7));
    } else if (startsWith(report, 0xFE, 0x33, 0xFC)) {
        qDebug() << "handle sucess";
    }
}
