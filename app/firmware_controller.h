#pragma once
// The main window's firmware feature: the start-up check of the devices'
// firmware versions (each device's report, or its wait running out), the
// firmware-update page flagged by them and shown in place of the other pages
// when an update is needed, the mouse updates through the lighting page and
// their progress back, and the page's "later" (through its port).
#include "app/quelmar_services.h"
#include "app/lighting_page_port.h"
#include "app/window_parts.h"
#include "core/device_catalogue.h"

#include <QObject>
#include <QPointer>

#include <array>

class device_connections;
class firmware_report_wait;
class keys_controller;
class main_fw_updata_view;
class side_page_port;

class firmware_controller : public QObject
{
    Q_OBJECT
public:
    firmware_controller(const window_parts &parts, lighting_page_port *light, keys_controller *keys,
                        QObject *parent);
    // The connections whose devices the check waits for.
    void set_devices(device_connections *devices) { m_devices = devices; }
    // The port the switchboard drives the page through.
    void make_port();

    main_fw_updata_view *page() const { return m_fw; }
    side_page_port *port() const { return m_port; }
    bool is_fw_reported(int type) const { return kv_catalogue::is_device_type(type) && m_reported[type]; }
    bool is_update_needed() const { return m_update_needed; }

    // A device was handed to the pages: its report is waited for; or it left.
    void wait_for(int type);
    void stop_waiting(int type);

public slots:
    void effect_usb_fw_version_function(int type, int version);
    void start_Mouse_fw_updata_function(int type);
    void SetFirmwareUpdateCallBack_mouse_function(int type, int percent);

signals:
    // Every connected device reported: the update page shows when one is needed.
    void check_finished(bool updateNeeded);
    // The page's "later".
    void later();

private:
    void firmware_report_overdue(int type);
    void finish_firmware_check();
    bool all_reported() const;
    // The type's firmware must be updated: the firmware page gets its row
    // (for the wireless mouse, `cableFirst`: it must first come on its cable).
    void flag_fw_update(int type, bool cableFirst = false);
    bool updater_installed(int type) const;
    void set_device_profile_name(int type);

    window_parts m_parts;
    // Null once the window has deleted the page.
    QPointer<lighting_page_port> m_light;
    keys_controller *m_keys = nullptr;
    device_connections *m_devices = nullptr;
    firmware_report_wait *m_wait = nullptr;
    main_fw_updata_view *m_fw = nullptr;
    side_page_port *m_port = nullptr;
    std::array<bool, kv_catalogue::kTypeCount> m_reported{};
    bool m_update_needed = false;
};
