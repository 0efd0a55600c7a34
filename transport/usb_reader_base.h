#pragma once
// What every read object shares: one interrupt IN endpoint, reports handed to
// the dialect's decoder by value on the reader's thread, and a stop when the
// device has gone. A polling reader keeps one long-lived read of the endpoint
// on the transport's event thread (no time-out, no wake while the device is
// silent); on a transport without such reads it polls with a finite time-out.
#include "platform/usb_transport.h"

#include <QByteArray>
#include <QObject>

#include <atomic>

class QTimer;

namespace usb_io {
// A read waits this long for a report, so a reader thread can always quit.
constexpr unsigned int kReadTimeoutMs = 200;
// The desk reads in the window's thread on request: wait less there.
constexpr unsigned int kDeskReadTimeoutMs = 100;
}

class UsbReaderBase : public QObject {
    Q_OBJECT
public:
    ~UsbReaderBase() override;

    unsigned char endpoint() const { return m_endpoint; }
    int transfer_length() const { return m_length; }
    // Safe from any thread: no read starts after this returns (one that runs
    // ends within the read time-out).
    void stop();
    bool is_stopped() const { return m_stopped; }

    // Decodes one report as received (possibly shorter than the transfer
    // length); unknown or short reports are dropped.
    virtual void decode_report(const QByteArray &report) = 0;

public slots:
    // One read of the endpoint.
    void readback();
    void time_thread_stop();

signals:
    // The device went away (LIBUSB_ERROR_NO_DEVICE): the reader reads no more.
    void reader_stopped();

protected:
    UsbReaderBase(unsigned char endpoint, int length, unsigned int timeoutMs, bool setsReportSeen,
                  kv::UsbTransport *transport, QObject *parent);
    // Stores the handle; with poll, starts the 1 ms poll timer. Runs in the
    // reader's thread (a call from elsewhere is queued there).
    void store_handle(libusb_device_handle *handle, bool poll);
    virtual void after_read(int result) { (void)result; }

private:
    // One read's result, on the reader's thread.
    void take_read(int result, QByteArray report);
    void stop_long_read();

    const unsigned char m_endpoint;
    const int m_length;
    const unsigned int m_timeoutMs;
    const bool m_setsReportSeen;
    kv::UsbTransport &m_transport;
    QTimer *m_timer;
    libusb_device_handle *m_handle = nullptr;
    std::atomic<bool> m_stopped{false};
    std::atomic<int> m_longRead{0};  // the transport's id of the long-lived read
};

// A 64-byte report padded with zeros, so receivers may read all of it.
QByteArray usb_full_report(const QByteArray &report, int length = 64);

// Byte i of a report; the caller has checked the report's length.
inline unsigned char usb_report_byte(const QByteArray &report, int i)
{
    return static_cast<unsigned char>(report.at(i));
}
