#pragma once
#include "transport/usb_reader_base.h"

// The WirraPro headset's read object: 16-byte reports of IN 0x87, a button
// report (byte 0 = 1) gives its key code.
class usb_drive_read_wirrapro : public UsbReaderBase {
    Q_OBJECT
public:
    static constexpr unsigned char kEndpoint = 0x87;
    static constexpr int kLength = 16;
    explicit usb_drive_read_wirrapro(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
    void decode_report(const QByteArray &report) override;

public slots:
    void set_usb_handle(libusb_device_handle *handle);

signals:
    void KeyCode(int key);
};
