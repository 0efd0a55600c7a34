#pragma once
// Family members that send led_frame_reports and 64-byte commands through a
// usb_drive_write (keyboards, headset stands, USB mouse pads, bungee).
#include "lighting/commands/light_control_cmd_base.h"

#include "platform/usb_transport.h"

#include <QByteArray>

class usb_drive_write;

class light_control_cmd_led_device : public light_control_cmd_base {
    Q_OBJECT
public:
    // Ends the object's thread while this class still exists, so that commands
    // queued before it still reach the writer. A member with further tear-down
    // (shutdown_extra) calls shutdown() in its own destructor.
    ~light_control_cmd_led_device() override;

    usb_drive_write *writer() const { return m_writer; }

    // The device's handle as opened by the USB manager; null is ignored.
    void set_usb_dev_handle(libusb_device_handle *handle) override;
    // The device went away: stops the frame timer and drops the handle once
    // the writes in flight are done, so the USB manager may close it after
    // this returns. GUI thread.
    void release_usb_dev_handle() override;

    // Writes one raw 64-byte command (a shorter one is padded with zeros),
    // in order with the frame reports.
    void send_usb_cmd(const QByteArray &report);
    void send_usb_cmd(const unsigned char *report);

protected:
    light_control_cmd_led_device(const kv::commands::CommandDescriptor &descriptor, kv::UsbTransport *transport,
                                 QObject *parent = nullptr);

    int write_report(const unsigned char *report) override;
    bool device_ready() const override;

private:
    usb_drive_write *m_writer;
};
