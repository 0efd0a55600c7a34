#pragma once
// What the main window asks of the lighting control page, which owns the device
// command objects. The window only talks to the page through this port; the
// program's port wraps the lighting page itself, tests use a recording one.
// Every operation runs on the GUI thread.
#include <QByteArray>
#include <QObject>
#include <QVector>

class QWidget;
struct libusb_device_handle;

class lighting_page_port : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~lighting_page_port() override = default;

    // The page's widget, placed and shown by the window (null: no widget).
    virtual QWidget *widget() { return nullptr; }

    // A device of the type was opened (handle null for the library-driven types).
    virtual void usb_dev_handle(int type, libusb_device_handle *handle) = 0;
    // The device of the type has gone. True when its command object no longer
    // uses the handle, so the USB manager may close it; false when the object
    // keeps it (it is then closed at exit or when the type is opened again).
    virtual bool drop_usb_dev_handle(int type) = 0;
    // A 64-byte command for the keyboard of the type (1, 5, 12); others ignored.
    virtual void send_usb_cmd(int type, unsigned char *command) = 0;
    virtual void read_light_apply_by_device(int type, int mode) = 0;
    virtual void light_control_cmd_light_device_timer_stop(int type) = 0;
    virtual void select_effect_view(int type) = 0;
    // True when the keyboard of the type is not in game mode.
    virtual bool get_Device_Game_Mode(int type) = 0;
    virtual void start_function_by_key(int type, int key, int row, int column) = 0;
    virtual void close_keyboard_combo() {}

    virtual void light_control_set_sorra_keyboard_mode_flag(bool) {}
    virtual void light_control_set_sorra_mouse_mode_flag(bool) {}
    virtual void set_trs_mouse_skin(bool) {}

    // Mouse queries: 1 when that mouse (or the wireless receiver) needs an update.
    virtual int mouse_CheckMouseFirmwareUpdate() { return 0; }
    virtual int mouse_moravelmouse_CheckMouseFirmwareUpdate() { return 0; }
    virtual int mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate() { return 0; }
    virtual int mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW() { return 0; }
    // 1 when the wireless mouse's link is up.
    virtual int return_GetWirelessConnected() { return 0; }

    // Remote requests of the phone app and the voice assistant. The page checks
    // their values (an effect id the type cannot run, a colour, pattern, speed
    // or brightness out of range is logged and dropped).
    // Stores the effect id of the type and applies it.
    virtual void socke_change_mode(int, int) {}
    // Sets the setting `code` of effect `id` and selects the effect, without applying.
    virtual void socke_change_mode_dir(int, int) {}
    virtual void socke_effect_mode_set_function(int, int) {}
    // Sound mode 1..10 of the music effect.
    virtual void socke_change_music_mode(int) {}
    virtual void socke_change_pattern(int) {}
    // Stores the remote colour only.
    virtual void socke_change_r_g_b_color(int, int, int) {}
    // Stores the colour and has the current device's pulse effect take it at once.
    virtual void socke_change_plus_color(int, int, int) {}
    // A key of the phone app for the current keyboard's reactive effect.
    virtual void start_function_by_soket_key(int) {}
    // The device of a sync code is driven by the other RGB program (close) or
    // by the sync page again (open).
    virtual void SYNC_Close_device(int) {}
    virtual void SYNC_Open_device(int) {}

    // Mouse dispatchers (the current type 6, 13 or 14).
    virtual void mouse_single_key(int, int) {}
    virtual void mouse_write() {}
    virtual void mouse_change_profile(int) {}
    virtual void mouse_macro(int, int, int, int **, char *, int) {}
    virtual void mouse_reset_profile(int) {}
    // The mouse settings pages: the performance value array (17 ints), the
    // wireless mouse's battery request and its sleep and low-power steps.
    virtual void mouse_performanceView_function(const QVector<int> &) {}
    virtual void mouse_get_battery_value() {}
    virtual void mouse_set_sleep_mode(int, int) {}

signals:
    void effect_usb_fw_version(int type, int version);
    void retuen_SYNC_Close_device(int code);
    void light_cmd_trs_key_flag(int type, int key);
    void light_cmd_trs_macro_array(int type, QByteArray report);
    void light_cmd_mouse_key_flag(int key);
    void light_cmd_moravelmouse_key_flag(int key);
    void light_cmd_CalderMouseW_key_flag(int key);
    void return_WirelessConnectedCallBackCC_light(bool connected);
    void Read_KeyCode(int code);
    // The mice's reports: profile or DPI stage switched on the mouse (-1: unchanged),
    // the wireless mouse's battery level, sleep step and low-power step.
    void mouse_profile_dpi_changed(int profile, int stage);
    void mouse_battery_value(int percent);
    void mouse_sleep_time(int step);
    void mouse_battery_low(int step);
};
