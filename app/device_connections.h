#pragma once
// The main window's devices: device interfaces arriving and leaving, their
// opening through the USB manager and hand-over to the lighting page, which
// type is connected where, and the choice of the device whose pages show.
#include "app/lighting_page_port.h"
#include "app/window_parts.h"
#include "core/device_catalogue.h"
#include "platform/usb_location.h"

#include <QObject>
#include <QPointer>

#include <array>

class arrival_queue;
class firmware_controller;
class keys_controller;
class remote_controller;
class sand_cmd;
struct libusb_device_handle;

class device_connections : public QObject
{
    Q_OBJECT
public:
    static constexpr int kTypes = kv_catalogue::kTypeCount;
    using ConnectedTypes = std::array<bool, kTypes>;

    device_connections(const window_parts &parts, sand_cmd *usb, lighting_page_port *light, keys_controller *keys,
                       firmware_controller *firmware, remote_controller *remote, QObject *parent);
    ~device_connections() override;

    bool is_connected(int type) const { return valid(type) && m_connected[type]; }
    const ConnectedTypes &connected() const { return m_connected; }
    // Where the device driven as this type sits (invalid: none, or not known).
    kv::UsbLocation driven_location(int type) const { return valid(type) ? m_driven_at[type] : kv::UsbLocation{}; }
    bool is_device_page_shown() const { return m_device_page_shown; }
    // Arrival work still waiting for its turn (0: every arrival has been handled).
    int pending_arrivals() const;
    // The type counts as gone without having left (the wireless mouse without its link).
    void forget(int type);
    // The first connected type's pages show, or the no-device page.
    void auto_change_effect_view();
    // The arrival work waiting is dropped.
    void stop();

public slots:
    // Device-interface notices of the hot-plug layer.
    void device_interface_arrived(const QString &path);
    void device_interface_removed(const QString &path);
    // USB manager.
    void return_usb_dev_handle_function(int type, libusb_device_handle *handle);
    void return_usb_drive_connect_function(bool connected);
    void return_usb_drive_fw_is_death_function();
    // Lighting page.
    void WirelessConnectedCallBackCC_function(bool connected);

signals:
    // The top menu's device list.
    void listed(int type);
    void unlisted(int type);
    // The top menu opens the type's group and reports the choice back.
    void show_device(int type);
    // No device is connected.
    void no_device();
    // The title bar's reset button.
    void reset_enabled(bool on);
    // A character edition's skin goes on or off.
    void skin_changed(int which, bool on);

private:
    static bool valid(int type) { return type >= 0 && type < kTypes; }
    void arrival_action(int code, kv::UsbLocation at);
    void post_open(int type, kv::UsbLocation at);
    void choose_page_unless_shown();
    bool left_device_is_driven(int code, const QString &path) const;
    void open_other_of(int type, kv::UsbLocation gone);
    void release_device_view(int code);
    void open_type(int type, kv::UsbLocation at = {});

    window_parts m_parts;
    sand_cmd *m_usb = nullptr;
    // Null once the window has deleted the page.
    QPointer<lighting_page_port> m_light;
    keys_controller *m_keys = nullptr;
    firmware_controller *m_firmware = nullptr;
    remote_controller *m_remote = nullptr;
    arrival_queue *m_arrivals = nullptr;
    bool m_wireless_pending = false;
    bool m_sorra_keyboard = false;
    bool m_sorra_mouse = false;
    ConnectedTypes m_connected{};
    std::array<kv::UsbLocation, kTypes> m_driven_at{};
    bool m_device_page_shown = false;
};
