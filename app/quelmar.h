#pragma once
// The program's main window: a frameless 1200 x 800 window with the tray icon,
// the top menu, the title bar, the profile column and the page stack. It
// builds its feature controllers in a fixed order (devices, lighting, keys and
// macros, device settings, audio, firmware, remote control), hands them its
// session, switches between their pages when the user chooses a device, a
// sub-page or a profile slot, and hides to the tray instead of closing.
#include "app/quelmar_services.h"
#include "core/session.h"

#include <QMainWindow>
#include <QSystemTrayIcon>

#include <memory>

class QAction;
class QLabel;
class QMenu;
class QTimer;
class QTranslator;
class audio_controller;
class device_connections;
class device_settings_controller;
class firmware_controller;
class keys_controller;
class lighting_controller;
class main_control_view;
class main_left_profile;
class main_menu;
class main_setting_view;
class main_usb_view;
class page_stack;
class profile_file_transfer;
class readini;
class remote_controller;
class sand_cmd;

class Quelmar : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kCommandLength = 64;
    static constexpr quint32 kSplashMessageBase = 0x8700;
    static constexpr quint32 kSiblingMessage = 0x8127;

    explicit Quelmar(QWidget *parent = nullptr, quelmar_services services = {});
    ~Quelmar() override;

    // The feature controllers.
    device_connections *devices() const { return m_devices; }
    lighting_controller *lighting() const { return m_lighting; }
    keys_controller *keys() const { return m_keys; }
    device_settings_controller *device_settings() const { return m_device_settings; }
    audio_controller *audio() const { return m_audio; }
    firmware_controller *firmware() const { return m_firmware; }
    remote_controller *remote() const { return m_remote; }

    // The window's own parts.
    sand_cmd *usb_manager() const { return m_sand_cmd; }
    main_menu *top_menu() const { return m_menu; }
    main_control_view *title_bar() const { return m_control; }
    main_left_profile *profile_column() const { return m_profile; }
    main_usb_view *no_device_page() const { return m_usb_view; }
    main_setting_view *settings_page() const { return m_setting; }
    QMenu *tray_menu() const { return trayMenu; }
    QSystemTrayIcon *tray_icon() const { return trayIcon; }
    QTimer *startup_timer() const { return kk_timer; }
    bool minimise_after_startup_flag() const { return minimise_after_startup; }
    // The top menu's profile slot chosen last (0-based).
    int chosen_profile_slot() const { return chosen_slot; }

signals:
    void onUpdate(const QString &text);

public slots:
    // Tray, hiding and shutdown.
    void showMainView();
    void hideMainView();
    void trayIconAction();
    void quit_function();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    // A later start of the program asks to show the window (non-zero wParam).
    void show_request(qint64 wParam);

    // Page choice.
    void main_device_select_device_view_check_function(int type);
    void main_menu_quel_change_view(int page);
    void left_profile_change_profile_function(const QString &name);
    // Profile slot n (1 to 6) of the top menu.
    void main_menu_quel_change_use_file_neme(int n);
    // Title bar: the settings page, and the reset of the six slots.
    void main_control_box_btn_finction();
    void main_control_re_btn_finction();
    // Settings page: interface language and theme.
    void main_setting_language_change_function(int n);
    void main_setting_theme_change_function(int n);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // A new translation re-reads the pages' texts.
    void changeEvent(QEvent *event) override;

private:
    // Start-up steps.
    void setUI();
    void setupUi();
    void sendMessage(int n);
    void RegisterDevice();
    void load_style_sheet(const QString &file);
    void load_language();
    void init_icon();
    void init_view();
    void init_class();
    void init_connect();
    void kk_time_function();
    void Load_Skin_Setting();
    void trace(const QString &key, const QString &value);

    void left_profile_dle_profile_function();
    void init_do();
    void changeAllClassSkin(int which, bool on);
    void firmware_check_finished(bool updateNeeded);
    void show_no_device_page();
    QString tray_option_text() const;
    // Shows the window normally (from hidden or minimised), raised and active.
    void bring_to_front();

    quelmar_services m_services;
    kv::Session m_session;
    QWidget *centralWidget = nullptr;

    // Tray.
    bool minimise_after_startup = false;
    bool quitting = false;
    bool system_move = false;
    QSystemTrayIcon *trayIcon = nullptr;
    QMenu *trayMenu = nullptr;
    QAction *optionAction = nullptr;

    QTranslator *translator = nullptr;
    QLabel *addressLabel = nullptr;
    QTimer *kk_timer = nullptr;
    int drag_x = 0;
    int drag_y = 0;

    readini *store = nullptr;
    // The picture-resource file registered at start, given back at the end.
    QString m_resource_file;
    QObject *hotplug = nullptr;

    // The window's own parts, in their order of creation.
    sand_cmd *m_sand_cmd = nullptr;
    main_setting_view *m_setting = nullptr;
    main_menu *m_menu = nullptr;
    main_control_view *m_control = nullptr;
    main_left_profile *m_profile = nullptr;
    // The column's Import and Export through the real file dialogs.
    std::unique_ptr<profile_file_transfer> m_profile_files;
    main_usb_view *m_usb_view = nullptr;
    std::unique_ptr<page_stack> m_pages;
    int chosen_slot = 0;

    // The feature controllers, in their order of creation.
    keys_controller *m_keys = nullptr;
    lighting_controller *m_lighting = nullptr;
    device_settings_controller *m_device_settings = nullptr;
    audio_controller *m_audio = nullptr;
    firmware_controller *m_firmware = nullptr;
    remote_controller *m_remote = nullptr;
    device_connections *m_devices = nullptr;
};
