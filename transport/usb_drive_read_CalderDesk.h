#pragma once
// The Calder desk's read object: one 600-byte read of IN 0x81 whenever its
// owner asks, decoding the position answer and the answer to the hello.
#include "transport/usb_reader_base.h"

#include <atomic>

class usb_drive_read_CalderDesk : public UsbReaderBase {
    Q_OBJECT
public:
    static constexpr unsigned char kEndpoint = 0x81;
    static constexpr int kLength = 600;
    explicit usb_drive_read_CalderDesk(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
    void decode_report(const QByteArray &report) override;
    // Asks for one readback in the reader's thread; safe from any thread. A
    // request made while one is queued or reading joins it.
    void request_readback();

public slots:
    void set_usb_handle(libusb_device_handle *handle);

signals:
    void emitNowHeight(int height);
    void emitLightOpen(int open);
    void emitUpLimit(int limit);
    void emitDownLimit(int limit);

protected:
    void after_read(int result) override;

private:
    std::atomic<bool> m_readPending{false};
};
