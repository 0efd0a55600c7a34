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

UsbReaderBase::~UsbReaderBase() = default;

void UsbReaderBase::stop()
{
    m_stopped = true;
    QMetaObject::invokeMethod(this, "time_thread_stop", Qt::QueuedConnection);
}

void UsbReaderBase::time_thread_stop()
{
    qDebug() << "time_thread_stop";
    m_timer->stop();
}

void UsbReaderBase::store_handle(libusb_device_handle *handle, bool poll)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, handle, poll] { store_handle(handle, poll); },
                                  Qt::QueuedConnection);
        return;
    }
    m_handle = handle;
    if (poll && handle && !m_stopped)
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
    report.truncate(qBound(0, transferred, m_length));
    decode_report(report);
    if (m_setsReportSeen)
        usb_report_seen = true;
}

QByteArray usb_full_report(const QByteArray &report, int length)
{
    QByteArray full = report.left(length);
    if (full.size() < length)
        full.append(QByteArray(length - full.size(), '\0'));
    return full;
}
