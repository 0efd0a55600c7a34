/*
 * Reads reports from one interrupt IN endpoint and hands them to the derived decoder on the
 * reader's thread. store_handle starts a long-lived read, or the 1 ms timer when the transport
 * offers none; both ways end in take_read. Stopping is final: once m_stopped is set, nothing here
 * clears it.
 */
#include "transport/usb_reader_base.h"

#include "transport/usb_logging.h"
#include "transport/usb_report_seen.h"

#include <QDebug>
#include <QThread>
#include <QTimer>

std::atomic<bool> usb_report_seen{false};

UsbReaderBase::UsbReaderBase(unsigned char endpoint, int length, unsigned int timeoutMs,
                             bool setsReportSeen, kv::UsbTransport *transport, QObject *parent)
    : QObject(parent), m_endpoint(endpoint), m_length(length), m_timeoutMs(timeoutMs),
      m_setsReportSeen(setsReportSeen), m_transport(transport ? *transport : kv::usbTransport()),
      m_timer(new QTimer(this))
{
    kv::registerUsbMetaTypes();
    m_timer->setInterval(1);
    connect(m_timer, &QTimer::timeout, this, &UsbReaderBase::readback);
}

UsbReaderBase::~UsbReaderBase() { stop_long_read(); }

void UsbReaderBase::stop()
{
    // The flag goes first so that reports already queued are dropped. The timer is stopped by a
    // queued call because a QTimer must be stopped in its own thread.
    m_stopped = true;
    stop_long_read();
    QMetaObject::invokeMethod(this, "time_thread_stop", Qt::QueuedConnection);
}

void UsbReaderBase::stop_long_read()
{
    // The exchange hands each id to one caller, so stop() and time_thread_stop() cannot both end
    // the same read.
    if (const int id = m_longRead.exchange(0); id > 0)
        m_transport.stopInterruptReads(id);
}

void UsbReaderBase::time_thread_stop()
{
    qDebug() << "time_thread_stop";
    m_timer->stop();
    stop_long_read();
}

void UsbReaderBase::store_handle(libusb_device_handle *handle, bool poll)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, handle, poll] { store_handle(handle, poll); },
                                  Qt::QueuedConnection);
        return;
    }
    m_handle = handle;
    if (!poll || !handle || m_stopped)
        return;
    // Ends an earlier long read, so a new handle does not leave two running.
    stop_long_read();
    // Each completion comes to this thread as a value; a read queued here
    // when the reader goes is dropped with it.
    const int id = m_transport.startInterruptReads(
        handle, m_endpoint, m_length, [this](int result, const unsigned char *data, int length) {
            // Copies the bytes, because the lambda runs later on another thread.
            QByteArray report = data ? QByteArray(reinterpret_cast<const char *>(data), length) : QByteArray();
            QMetaObject::invokeMethod(
                this,
                [this, result, report] {
                    if (!m_stopped)
                        take_read(result, report);
                },
                Qt::QueuedConnection);
        });
    // A positive id is a running read, a negative one a libusb error handled like a failed read,
    // and 0 means polling by timer.
    if (id > 0)
        m_longRead = id;
    else if (id < 0)
        take_read(id, QByteArray());
    else
        m_timer->start();
}

void UsbReaderBase::readback()
{
    if (m_stopped || !m_handle)
        return;
    QByteArray report(m_length, '\0');
    int transferred = 0;
    const int result = m_transport.interruptTransfer(
        m_handle, m_endpoint, reinterpret_cast<unsigned char *>(report.data()), m_length,
        &transferred, m_timeoutMs);
    // Keeps just the bytes received: 10 of 64 gives a 10-byte report.
    report.truncate(qBound(0, transferred, m_length));
    take_read(result, report);
}

void UsbReaderBase::take_read(int result, QByteArray report)
{
    // Called before the result is examined, so derived readers also see time-outs and errors.
    after_read(result);
    if (result == LIBUSB_ERROR_NO_DEVICE) {
        m_timer->stop();
        m_stopped = true;
        qInfo().noquote() << QStringLiteral("usb reader 0x%1: device gone, reading stops")
                                 .arg(m_endpoint, 2, 16, QLatin1Char('0'));
        emit reader_stopped();
        return;
    }
    if (result != LIBUSB_SUCCESS)
        return;
    decode_report(report);
    if (m_setsReportSeen)
        usb_report_seen = true;
}

// Also cuts: 70 bytes become 64, while 10 bytes gain 54 zeros.
QByteArray usb_full_report(const QByteArray &report, int length)
{
    QByteArray full = report.left(length);
    if (full.size() < length)
        full.append(QByteArray(length - full.size(), '\0'));
    return full;
}
