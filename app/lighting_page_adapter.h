/*
 * Declares the port implementation that stands between the main window and the real lighting view.
 * It owns the view but watches it through a guarded pointer, because the view is also a widget
 * with a parent that may destroy it first. Calls come in through the overrides and go on to the
 * view or its device services, while answers come back as the signals inherited from the port.
 */
#pragma once
// The program's lighting page behind the window's port.
#include "app/lighting_page_port.h"

#include <QPointer>

namespace kv::pages {
// A forward declaration is enough for the pointers here and keeps the view's header away from
// users of the adapter.
class light_control_view;
}

class lighting_page_adapter : public lighting_page_port
{
    Q_OBJECT
public:
    // Takes the page (a child of the window) over; it goes with the adapter.
    lighting_page_adapter(kv::pages::light_control_view *page, QObject *parent);
    // Deletes the view if it still exists, so pointers obtained from page() or widget() end with
    // the adapter.
    ~lighting_page_adapter() override;

    // Gives access to the concrete view, beyond what the port offers; ownership stays with the
    // adapter and the result can be null.
    kv::pages::light_control_view *page() const;

    QWidget *widget() override;
    void usb_dev_handle(int type, libusb_device_handle *handle) override;
    // The result is true in every case, with or without a page.
    bool drop_usb_dev_handle(int type) override;
    // The command must point to at least 64 readable bytes; null is ignored.
    void send_usb_cmd(int type, unsigned char *command) override;
    void send_exit_report(int type, unsigned char *command) override;
    void send_usb_pause(int type, int ms) override;
    void read_light_apply_by_device(int type, int mode) override;
    void light_control_cmd_light_device_timer_stop(int type) override;
    void select_effect_view(int type) override;
    // Answers false when the view is gone.
    bool get_Device_Game_Mode(int type) override;
    void start_function_by_key(int type, int key, int row, int column) override;
    void close_keyboard_combo() override;
    void reload_profile_colors() override;
    void reload_pattern() override;
    void reset_customized_color() override;
    void write_default_lighting() override;
    void change_language() override;
    void light_control_set_sorra_keyboard_mode_flag(bool on) override;
    void light_control_set_sorra_mouse_mode_flag(bool on) override;
    void set_trs_mouse_skin(bool on) override;
    void socke_change_mode(int type, int id) override;
    // Answers 0 when the view is gone or has no command object for the type.
    int frame_period_ms(int type) override;
    void socke_change_mode_dir(int id, int code) override;
    void socke_effect_mode_set_function(int id, int code) override;
    void socke_change_music_mode(int mode) override;
    void socke_change_pattern(int index) override;
    void socke_change_r_g_b_color(int red, int green, int blue) override;
    void socke_change_plus_color(int red, int green, int blue) override;
    void start_function_by_soket_key(int key) override;
    void SYNC_Close_device(int code) override;
    void SYNC_Open_device(int code) override;
    void hot_key_change_light_effect() override;

    int mouse_CheckMouseFirmwareUpdate() override;
    int mouse_moravelmouse_CheckMouseFirmwareUpdate() override;
    int mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate() override;
    int mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW() override;
    int return_GetWirelessConnected() override;
    void mouse_single_key(int button, int key) override;
    void mouse_write() override;
    void mouse_change_profile(int profile) override;
    // Copies `count` events of four values each.
    void mouse_macro(int button, int mode, const MouseKeyEvents &events, int repeat) override;
    void mouse_reset_profile(int value) override;
    void mouse_performance(const QVector<int> &record) override;
    void mouse_start_fw_update(int type) override;

    // A value outside the enum's range is ignored, here and in headset_values().
    void headset_enable(HeadsetSwitch which, bool on) override;
    void headset_values(HeadsetValues which, const QVector<int> &values) override;
    void headset_mic_rate(int code) override;
    void headset_volume(int volume) override;
    void calder_headset_volume(int volume) override;
    void calder_headset_enable(bool on) override;
    void calder_headset_format(const QVector<int> &values) override;
    void calder_headset_report() override;
    void get_battery_value() override;
    void set_sleep_mode(int a, int b) override;
    void desk_control(int height, int upper, int lower) override;
    void desk_move_up() override;
    void desk_move_down() override;
    void desk_move_stop() override;
    // The flags matter only when switching on.
    void broadcast_switch(const ConnectedTypes &connected, bool on) override;

private:
    // Becomes null by itself when the view is destroyed elsewhere, which is what the null tests in
    // the methods and the destructor rely on.
    QPointer<kv::pages::light_control_view> m_page;
};
