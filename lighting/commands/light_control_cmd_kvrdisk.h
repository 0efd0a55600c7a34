#pragma once
// The premium LED desk (device type 2): 278 LEDs in one 838-byte report
// (32 52 04 24, then green, red, blue per LED) to OUT 0x01, 1.5 ms after each;
// its picture colours while it is the current device; external and sync
// frames through spiral-rainbow group map 200.
#include "lighting/commands/light_control_cmd_desk.h"

#include "platform/usb_transport.h"

class usb_drive_write_kvrdesk;

namespace kv::commands {
const DeskDescriptor &premiumDeskDescriptor();
}

class light_control_cmd_kvrdisk : public light_control_cmd_desk {
    Q_OBJECT
public:
    // transport null: the process-wide one.
    explicit light_control_cmd_kvrdisk(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
    ~light_control_cmd_kvrdisk() override;

    usb_drive_write_kvrdesk *writer() const { return m_writer; }

protected:
    UsbWriterBase *desk_writer() const override;
    void writer_take_handle(libusb_device_handle *handle) override;
    int write_desk_report(const unsigned char *report) override;

private:
    usb_drive_write_kvrdesk *m_writer;
};
