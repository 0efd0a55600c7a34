#pragma once
// The KEY ASSIGNMENT page of a mouse: the CUSTOMIZE panel with the ten
// buttons, the base-type combo with its sub-pages, APPLY and KEY RESET. One
// class for all mice; a descriptor holds what differs per mouse. The mouse
// calls leave as signals that the main window relays.
#include "keys/assign/launch_key.h"
#include "keys/assign/mouse_assign_commands.h"
#include "platform/program_start.h"

#include <QSize>
#include <QWidget>

#include <memory>

class CustomizeView;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class home_signle_view;
class home_macro_view;
class home_media_view;
class home_os_hotkey_view;
class home_launch_application_view;
class home_gameing_view;
class home_mouse_view;

struct MouseAssignDescriptor {
    int deviceType;
    QSize panelSize;
    // The panel has a character-edition picture of the mouse.
    bool hasSkin;
    // The panel shows the wireless mouse's connection state.
    bool hasWirelessState;
};

class home_view_mouse_assign : public QWidget
{
    Q_OBJECT
public:
    home_view_mouse_assign(const MouseAssignDescriptor &descriptor, readini &store, const kv::Session &session,
                           QWidget *parent = nullptr);

    kv_mouse_assign::MouseAssignCommands &commands() { return commands_; }
    CustomizeView *customize() const { return customize_; }
    QComboBox *typeCombo() const { return typeCombo_; }
    QPushButton *applyButton() const { return apply_; }
    QPushButton *resetButton() const { return reset_; }
    home_mouse_view *mousePage() const { return mouse_; }
    home_macro_view *macroPage() const { return macro_; }
    home_media_view *mediaPage() const { return media_; }
    home_os_hotkey_view *hotkeyPage() const { return hotkey_; }
    home_gameing_view *gamePage() const { return game_; }
    home_signle_view *singlePage() const { return single_; }
    home_launch_application_view *launchPage() const { return launch_; }
    void setRecordSlot(int slot) { recordSlot_ = slot; }
    // What a launch button runs with (the program's starter and the desktop's
    // handler unless a test gives others; neither is owned).
    void setLaunchers(kv::ProgramStarter *starter, kv_assign::UrlOpener *opener);

    // The main window's calls.
    // The device's active profile: its 1-based slot and its name, whose table
    // the page reads and writes.
    void set_profile_info(int number, const QString &name);
    // Reads the stored table of the active profile back.
    void home_macro_array_cmd_read_function();
    // The top menu chose the profile of that index (the slot less one); the
    // window has given the page its name before.
    void change_fw_profile(int index);
    // The profile column chose a profile by name: only logged.
    void change_profile(const QString &name);
    // The macro list of the Macro sub-page is read again.
    void re_set_macro_file();
    // The mouse reported a click of a button the computer handles.
    void home_start_function_by_key(int buttonCode);
    void setSkinView(bool edition);
    // The wireless mouse's connection icon (true: no mouse on the receiver).
    void wireless_state_function(bool absent);

signals:
    void home_view_SingleKey(int buttonCode, int function);
    void home_view_mouse_WriteMouse();
    void home_view_mouse_macro(int buttonCode, int mode, const QVector<MouseKeyEvent> &events, int repeatCount);
    void home_view_mouse_reset(int profile);
    void home_view_mouse_change_profile(int profile);

public slots:
    void custumize_apply_function();
    void custumize_reset_function();
    void CustomizeView_Lock_function(int hand);

private:
    void onButtonChosen(int buttonCode);
    void onTypeChosen(int index);
    // The sub-page of the chosen button's stored type shows its stored value.
    void showStoredChoice();

    MouseAssignDescriptor descriptor_;
    kv_mouse_assign::MouseAssignCommands commands_;
    CustomizeView *customize_ = nullptr;
    QComboBox *typeCombo_ = nullptr;
    QLabel *chosenLabel_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    QPushButton *apply_ = nullptr;
    QPushButton *reset_ = nullptr;
    home_signle_view *single_ = nullptr;
    home_macro_view *macro_ = nullptr;
    home_media_view *media_ = nullptr;
    home_os_hotkey_view *hotkey_ = nullptr;
    home_launch_application_view *launch_ = nullptr;
    home_gameing_view *game_ = nullptr;
    home_mouse_view *mouse_ = nullptr;

    bool buttonChosen_ = false;
    int pendingUsage_ = -1;
    QString pendingText_;
    int pendingCode_[9] = {};
    QString pendingMacro_;
    int pendingOption_ = 0;
    int pendingCount_ = 1;
    QString pendingTarget_;
    int pendingKind_ = 0;
    int recordSlot_ = 0;
    readini &store_;
    std::unique_ptr<kv::ProgramStarter> ownStarter_;
    std::unique_ptr<kv_assign::UrlOpener> ownOpener_;
    kv::ProgramStarter *starter_ = nullptr;
    kv_assign::UrlOpener *opener_ = nullptr;
};
