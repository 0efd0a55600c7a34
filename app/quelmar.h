#pragma once
// The program's main window: a frameless 1200 x 800 window that builds every
// page and service in a fixed order, wires them, notices devices arriving and
// leaving, relays commands to the devices and hides to the tray instead of
// closing.
#include "app/quelmar_services.h"
#include "app/remote_effect_changes.h"
#include "app/remote_reports.h"
#include "core/device_catalogue.h"
#include "core/mouse_key_event.h"
#include "platform/usb_location.h"

#include <QMainWindow>
#include <QSystemTrayIcon>
#include <QVariantMap>

#include <array>
#include <memory>

class AutoUpdate;
class DeskControlView;
class EqualizerView;
class MicView;
class SpeakersView;
class DriverHelper;
class QAction;
class QLabel;
class QMenu;
class QTimer;
class QTranslator;
class SocketHelper;
class arrival_queue;
class home_view_mouse_assign;
class firmware_report_wait;
class key_page_port;
class page_stack;
class side_page_port;
class wirra_driver_check;
class lighting_page_port;
class keyboard_assign_page;
class home_view;
class home_view_trs;
class home_view_Calder;
class PerformanceView;
class battery_control_view;
class main_control_view;
class main_fw_updata_view;
class main_left_profile;
class main_menu;
class main_setting_view;
class macro_control_view;
class main_usb_view;
class mqttHelper;
class profile_file_transfer;
class readini;
class sand_cmd;
class sync_page_port;
struct libusb_device_handle;

class Quelmar : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kTypes = kv_catalogue::kTypeCount;
    static constexpr int kCommandLength = 64;
    static constexpr quint32 kSplashMessageBase = 0x8700;
    static constexpr quint32 kSiblingMessage = 0x8127;
    static constexpr int kMouseAssignPageCount = 3;

    explicit Quelmar(QWidget *parent = nullptr, quelmar_services services = {});
    ~Quelmar() override;

    // Connection state of the devices (Parts of the arrival handling).
    bool is_connected(int type) const { return valid(type) && connected[type]; }
    bool is_fw_reported(int type) const { return valid(type) && fw_reported[type]; }
    // Where the device driven as this type sits (invalid: none, or not known).
    kv::UsbLocation driven_location(int type) const { return valid(type) ? driven_at[type] : kv::UsbLocation{}; }
    bool is_device_page_shown() const { return device_page_shown; }
    // Arrival work still waiting for its turn (0: every arrival has been handled).
    int pending_arrivals() const;
    bool is_update_needed() const { return any_update_needed; }
    bool minimise_after_startup_flag() const { return minimise_after_startup; }

    sand_cmd *usb_manager() const { return m_sand_cmd; }
    main_menu *top_menu() const { return m_menu; }
    main_control_view *title_bar() const { return m_control; }
    main_left_profile *profile_column() const { return m_profile; }
    lighting_page_port *lighting_page() const { return m_light; }
    main_usb_view *no_device_page() const { return m_usb_view; }
    macro_control_view *macro_page() const { return m_macro; }
    // The KEY ASSIGNMENT page of keyboard type 1, 5 or 12 (null for another type).
    keyboard_assign_page *keyboard_assign_page_of(int type) const;
    QMenu *tray_menu() const { return trayMenu; }
    QSystemTrayIcon *tray_icon() const { return trayIcon; }
    QTimer *startup_timer() const { return kk_timer; }
    SocketHelper *socket_helper() const { return m_socket; }
    sync_page_port *sync_page() const { return m_sync; }
    main_setting_view *settings_page() const { return m_setting; }
    PerformanceView *performance_page() const { return m_performance; }
    battery_control_view *battery_page() const { return m_battery; }
    DeskControlView *desk_page() const { return m_desk; }
    SpeakersView *speaker_page() const { return m_speakers; }
    EqualizerView *equalizer_page() const { return m_equalizer; }
    MicView *mic_page() const { return m_mic; }
    main_fw_updata_view *fw_update_page() const { return m_fw; }
    // The button-assignment page of mouse type 6, 13 or 14 (null: none).
    home_view_mouse_assign *mouse_assign_page(int type) const;
    const DriverHelper *driver_helper() const { return m_driver.get(); }
    // The key-assignment page of a type's own (1, 5, 12, 6, 13, 14), or null.
    key_page_port *key_page(int type) const;
    // The port the switchboard drives the speaker, microphone, equaliser or
    // firmware-update page through.
    side_page_port *side_port(side_page which) const { return m_side_pages[static_cast<size_t>(which)]; }
    // The top menu's profile slot chosen last (0-based).
    int chosen_profile_slot() const { return chosen_slot; }
    // The id the phone app's commands 2, 3, 7, 8 and 9 pass as the effect.
    int remote_selection() const { return m_remote_selection; }
    const QVector<unsigned char> &remote_held_keys() const { return m_held_keys.held(); }

    // The arrival code of a device-interface path (-1: none).
    static int checkUSBPID(const QString &path);

signals:
    void onUpdate(const QString &text);
    // An ownership notice for the other RGB program (JSON text).
    void Halvion_close_device(const QString &text);
    // To the wireless mouse's battery page.
    void Batery_setBatteryValue(int percent);
    void Batery_setSleepValue(int step);
    void Batery_setPowerValue(int step);
    void Batery_update_start();
    void Batery_update_stop();

public slots:
    void setUI();

    // Device-interface notices of the hot-plug layer.
    void device_interface_arrived(const QString &path);
    void device_interface_removed(const QString &path);

    // USB manager.
    void return_usb_dev_handle_function(int type, libusb_device_handle *handle);
    void return_usb_drive_connect_function(bool connected);
    void return_usb_drive_fw_is_death_function();
    // Lighting page.
    void WirelessConnectedCallBackCC_function(bool connected);
    void effect_usb_fw_version_function(int type, int version);
    void retuen_SYNC_Close_device_function(int type);

    // Tray, hiding and shutdown.
    void showMainView();
    void hideMainView();
    void trayIconAction();
    void quit_function();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    // A later start of the program asks to show the window (non-zero wParam).
    void show_request(qint64 wParam);

    // Command forwarding.
    void connect_sand_cmd_function_trs(unsigned char *command);
    void connect_sand_cmd_function_trsgt(unsigned char *command);
    void connect_sand_cmd_function_CalderKeyboard(unsigned char *command);
    void connect_sand_cmd_function_trsmouse(unsigned char *command);
    void connect_sand_cmd_function_CalderMouse(unsigned char *command);
    void connect_sand_cmd_function_headset(unsigned char *command);
    void connect_sand_cmd_function_mousepad(unsigned char *command);
    void connect_sand_cmd_function_all(unsigned char *command);
    // The exit report to every connected device that a command for every
    // device reaches, in that order: each one's last report.
    void send_exit_report_all(unsigned char *command);
    void connect_sand_cmd_function_switchType(unsigned char *command);
    void light_cmd_trs_key_flag_function(int type, int key);
    void light_cmd_trs_macro_array_function(int type, const QByteArray &report);
    void connect_mouse_home_view_SingleKey_function(int button, int code);
    void connect_mouse_home_view_WriteMouse_function();
    void connect_mouse_home_view_mouse_change_profile_function(int profile);
    void connect_mouse_home_view_mouse_macro_function(int button, int mode, const MouseKeyEvents &events,
                                                      int repeat);
    void connect_mouse_home_view_mouse_reset_function(int profile);
    // A mouse's click report of a button: its page runs the button's launch.
    void light_cmd_mouse_key_flag_function(int code);
    void light_cmd_CalderrMouseW_key_flag_function(int code);
    void light_cmd_CalderrMouse_key_flag_function(int code);

    // Page choice.
    void main_device_select_device_view_check_function(int type);
    void main_menu_quel_change_view(int page);
    void main_menu_sat_loading_view_function();
    void left_profile_change_profile_function(const QString &name);
    void left_profile_dle_profile_function();
    // Profile slot n (1 to 6) of the top menu.
    void main_menu_quel_change_use_file_neme(int n);
    // Title bar: the settings page, and the reset of the six slots.
    void main_control_box_btn_finction();
    void main_control_re_btn_finction();
    // Settings page: interface language, theme, the voice assistant's login.
    void main_setting_language_change_function(int n);
    void main_setting_theme_change_function(int n);
    void main_setting_sendLoginSuccess_function(bool success);

    // Voice assistant: the settings page's login asks for the MQTT connection.
    void main_setting_sendConnectMQTT_function(bool connect);

    // Remote parties: the phone app, the other RGB program, the voice assistant.
    void socketHelperReceiveData(const QVariantMap &command);
    void socketHelperCloseDevice_function(const QVariantMap &message);
    void return_SYNC_device_type_function(int id);
    void send_to_Halvion_close_device(int code);
    void mqttHelperToMain_function(const QString &word);
    void main_setting_password_set(const QString &password);
    // The settings page's layout change, as the firmware page's "later":
    // the program ends like the tray's exit.
    void main_fw_update_later_function();
    // The settings page's lighting-broadcast switch.
    void main_setting_razer_flag_function(bool on);
    // The firmware-update page: a mouse's update through the lighting page,
    // and its progress back.
    void start_Mouse_fw_updata_function(int type);
    void SetFirmwareUpdateCallBack_mouse_function(int type, int percent);
    // The desk page's APPLY: target height and the two limits.
    void CalderDeskControlApply(int target, int upper, int lower);
    void return_device_list();
    void return_app_macro_list();
    void return_app_pattern_count();
    void real_time_macro_key_by_ones(int key);
    void real_time_macro_key_down(int key);
    void real_time_macro_key_up(int key);
    void real_time_macro_name(const QString &name);
    void real_time_macro_macro(const QString &name);
    void real_time_macro_text(const QString &name);

    // Mouse settings pages.
    void performanceView_applied_function(const QVector<int> &values);
    void setPerformanceView();
    void SetProfileDPICallBack_mouse_function(int profile, int stage);
    void emitgetBatteryValue_function();
    void emitApplyValue_function(int sleepStep, int powerStep);
    void Set_BatteryValue(int percent);
    void Set_SleepTime(int step);
    void Set_BatteryLow(int step);

    // Headset audio pages (arrays copied); the audio headset's keys and full report.
    void Speakers_VC_applied_function(const QVector<int> &values);
    void Speakers_VC_CalderApplied_function(const QVector<int> &values);
    void Speakers_71S_applied_function(const QVector<int> &values);
    void Speakers_AB_applied_function(const QVector<int> &values);
    void Speakers_DB_applied_function(const QVector<int> &values);
    void Speakers_SV_applied_function(const QVector<int> &values);
    void Speakers_VoC_applied_function(const QVector<int> &values);
    void EqualizerView_applied_function(const QVector<int> &values);
    void MicView_applied_function(const QVector<int> &values);
    void Read_KeyCode_Function(int code);
    void Read_WirraPro_ALL_Data_Function(const QVector<int> &report);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A new translation re-reads the pages' texts.
    void changeEvent(QEvent *event) override;

private:
    static bool valid(int type) { return type >= 0 && type < kTypes; }

    // Start-up steps.
    void setupUi();
    void sendMessage(int n);
    void RegisterDevice();
    void load_style_sheet(const QString &file);
    void load_language();
    void init_icon();
    void init_view();
    void init_ip_address();
    void init_class();
    void init_connect();
    void init_menu_view();
    void init_control_view();
    void init_left_profile_view();
    void init_mouse_settings_pages();
    // The speaker, microphone, equaliser and firmware ports, and the
    // switchboard's page set.
    void init_switched_pages();
    void init_switched_page_connections();
    void init_do();
    void check_WirraPro_drive();
    void check_CalderHeadSet_drive();
    void retranslate_pages();
    void init_keyboard_assign_pages();
    void connect_keyboard_assign_pages();
    void init_headset_audio_pages();
    void speaker_effect_applied(int panel, const QVector<int> &values);
    // The mice's button-assignment pages.
    void init_mouse_assign_pages();
    void connect_mouse_assign_pages();
    void mouse_assign_firmware_reported(int type, bool updateDue);
    void mouse_assign_wireless_state(bool absent);
    void kk_time_function();
    void Load_Skin_Setting();
    void trace(const QString &key, const QString &value);

    // Devices.
    void arrival_action(int code, kv::UsbLocation at);
    void post_open(int type, kv::UsbLocation at);
    void choose_page_unless_shown();
    bool left_device_is_driven(int code, const QString &path) const;
    void open_other_of(int type, kv::UsbLocation gone);
    void release_device_view(int code);
    void release_type(int type);
    void auto_change_effect_view();
    void open_type(int type, kv::UsbLocation at = {});
    void firmware_report_overdue(int type);
    void finish_firmware_check();
    void need_fw_update();
    void init_fw_update_page();
    // The type's firmware must be updated: the firmware page gets its row
    // (for the wireless mouse, `cableFirst`: it must first come on its cable).
    void flag_fw_update(int type, bool cableFirst = false);
    bool updater_installed(int type) const;
    void show_fw_update_page();
    void not_need_fw_update();
    void set_device_profile_name(int type);
    void changeAllClassSkin(int which, bool on);
    bool all_reported() const;
    void show_no_device_page();

    void connect_key_start_function(int type, int key);
    void forward(const char *name, int type, unsigned char *command);
    void send_reports(const remote_reports::Reports &reports);
    // Every key the phone app still holds is released (the program ends).
    void release_remote_keys();
    // The keys that connection of the phone app still holds are released.
    void release_connection_keys(int connection);
    // The number of the phone-app connection whose command is handled (0: none).
    int remote_connection() const;
    void reapply_remote_selection();
    void answer(const QVariantMap &data);
    QString tray_option_text() const;
    // Shows the window normally (from hidden or minimised), raised and active.
    void bring_to_front();

    quelmar_services m_services;
    QWidget *centralWidget = nullptr;

    // Connection state.
    bool wireless_pending = false;
    bool sorra_keyboard = false;
    bool sorra_mouse = false;
    std::array<bool, kTypes> fw_reported{};
    std::array<bool, kTypes> connected{};
    std::array<kv::UsbLocation, kTypes> driven_at{};
    bool any_update_needed = false;
    bool device_page_shown = false;
    bool check_program_update = false;

    // Tray.
    bool minimise_after_startup = false;
    bool quitting = false;
    bool system_move = false;
    QSystemTrayIcon *trayIcon = nullptr;
    QMenu *trayMenu = nullptr;
    QAction *launchAction = nullptr;
    QAction *optionAction = nullptr;
    QAction *exitAction = nullptr;

    QTranslator *translator = nullptr;
    QLabel *backgroundLabel = nullptr;
    QLabel *bannerLabel = nullptr;
    QLabel *addressLabel = nullptr;
    QTimer *kk_timer = nullptr;
    int drag_x = 0;
    int drag_y = 0;

    readini *store = nullptr;
    arrival_queue *arrivals = nullptr;
    // The picture-resource file registered at start, given back at the end.
    QString m_resource_file;
    firmware_report_wait *fw_wait = nullptr;
    QObject *hotplug = nullptr;

    // Pages and services, in their order of creation.
    sand_cmd *m_sand_cmd = nullptr;
    main_menu *m_menu = nullptr;
    main_control_view *m_control = nullptr;
    main_left_profile *m_profile = nullptr;
    // The column's Import and Export through the real file dialogs.
    std::unique_ptr<profile_file_transfer> m_profile_files;
    lighting_page_port *m_light = nullptr;
    main_usb_view *m_usb_view = nullptr;
    macro_control_view *m_macro = nullptr;
    home_view *m_home = nullptr;
    home_view_trs *m_home_trs = nullptr;
    home_view_Calder *m_home_calder = nullptr;
    mqttHelper *m_mqtt = nullptr;
    AutoUpdate *m_update = nullptr;
    SocketHelper *m_socket = nullptr;
    sync_page_port *m_sync = nullptr;
    main_setting_view *m_setting = nullptr;
    std::unique_ptr<DriverHelper> m_driver;
    PerformanceView *m_performance = nullptr;
    battery_control_view *m_battery = nullptr;
    DeskControlView *m_desk = nullptr;
    SpeakersView *m_speakers = nullptr;
    EqualizerView *m_equalizer = nullptr;
    MicView *m_mic = nullptr;
    // The record the headset's full report fills for the speaker panels:
    // zeroed once, then reused without clearing.
    std::array<int, 5> m_headset_record{};
    main_fw_updata_view *m_fw = nullptr;
    std::array<home_view_mouse_assign *, kMouseAssignPageCount> m_mouse_assign{};
    // The switchboard's ports of the pages above.
    std::array<key_page_port *, 6> m_key_pages{};
    std::array<side_page_port *, 4> m_side_pages{};
    std::unique_ptr<page_stack> m_pages;
    wirra_driver_check *m_driver_check = nullptr;
    int chosen_slot = 0;

    // Phone app.
    int m_remote_selection = 0;
    remote_reports::HeldKeys m_held_keys;
    std::unique_ptr<remote_effect_changes> m_effect_changes;
};
