#pragma once
// The window's facade over the USB manager: starts scans and relays what the
// manager reports.
#include "platform/usb_transport.h"

#include <QObject>

#include <memory>

class USB_drive;
namespace kv {
class SharedState;
}

class sand_cmd : public QObject {
    Q_OBJECT
public:
    // transport null: the process-wide one; `shared` as the USB manager's.
    explicit sand_cmd(QObject *parent = nullptr, kv::UsbTransport *transport = nullptr,
                      std::shared_ptr<kv::SharedState> shared = nullptr);
    ~sand_cmd() override;

    void set_usb_init();
    // Opens a type's product, at that place on the bus when one is given.
    void add_usb_init_type(int type, kv::UsbLocation at = {});
    // Call after the objects of a removed device type have dropped its handle.
    void release_usb_type(int type);

    USB_drive *usb_drive() const { return m_drive; }

public slots:
    void return_dev_handle(int type, libusb_device_handle *handle);
    void usb_drive_connect_function(bool connected);
    void usb_drive_fw_is_death_function();

signals:
    void return_usb_dev_handle(int type, libusb_device_handle *handle);
    void return_usb_drive_connect(bool connected);
    void return_usb_drive_fw_is_death();

private:
    USB_drive *m_drive;
};
