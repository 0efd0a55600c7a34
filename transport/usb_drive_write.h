#pragma once
// The write objects: one interrupt OUT endpoint each, the owner's buffer sent at
// the writer's fixed length, the libusb result returned and never retried.
#include "platform/usb_transport.h"

#include <QObject>

#include <atomic>

namespace usb_io {
// An OUT transfer that the device does not take within this time fails instead
// of blocking its thread (and the program's exit) for ever.
constexpr unsigned int kWriteTimeoutMs = 1000;
}

class UsbWriterBase : public QObject {
    Q_OBJECT
public:
    libusb_device_handle *usb_handle() const { return m_handle; }

protected:
    UsbWriterBase(unsigned char endpoint, int length, kv::UsbTransport *transport, QObject *parent);
    void store_handle(libusb_device_handle *handle) { m_handle = handle; }
    // One transfer of the writer's length; LIBUSB_ERROR_NO_DEVICE before a
    // handle was given, LIBUSB_ERROR_INVALID_PARAM for a null buffer.
    int send(const unsigned char *data);
    // `count` reports of the writer's length, each after the one before it
    // completed and `pauseUs` passed (see UsbTransport::interruptSequence).
    int send_sequence(const unsigned char *reports, int count, unsigned int pauseUs);

private:
    const unsigned char m_endpoint;
    const int m_length;
    kv::UsbTransport &m_transport;
    std::atomic<libusb_device_handle *> m_handle{nullptr};
};

// 64-byte commands and LED reports to OUT 0x04.
class usb_drive_write : public UsbWriterBase {
    Q_OBJECT
public:
    static constexpr unsigned char kEndpoint = 0x04;
    static constexpr int kLength = 64;
    explicit usb_drive_write(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
    int write_cmd(unsigned char *report);
    // A frame's reports, one after the other, each followed by the pause.
    int write_frame(const unsigned char *reports, int count, unsigned int pauseUs)
    {
        return send_sequence(reports, count, pauseUs);
    }
public slots:
    void set_usb_handle(libusb_device_handle *handle);
};

// The Calder desk: 600-byte packets to OUT 0x02, a hello when the handle arrives.
class usb_drive_write_CalderDesk : public UsbWriterBase {
    Q_OBJECT
public:
    static constexpr unsigned char kEndpoint = 0x02;
    static constexpr int kLength = 600;
    explicit usb_drive_write_CalderDesk(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
    int teeeeee_cmd(unsigned char *packet);
public slots:
    void set_usb_handle(libusb_device_handle *handle);
};

// The premium LED desk: 838-byte frames to OUT 0x01, a hello when the handle arrives.
class usb_drive_write_kvrdesk : public UsbWriterBase {
    Q_OBJECT
public:
    static constexpr unsigned char kEndpoint = 0x01;
    static constexpr int kLength = 838;
    explicit usb_drive_write_kvrdesk(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
    int teeeeee_cmd(unsigned char *frame);
public slots:
    void set_usb_handle(libusb_device_handle *handle);
};
