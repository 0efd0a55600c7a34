#pragma once
// The KEY ASSIGNMENT page of a mouse: the CUSTOMIZE panel with the ten
// buttons, the base-type combo with its sub-pages, APPLY and KEY RESET. One
// class for all mice; a descriptor holds what differs per mouse. The mouse
// calls leave as signals that the main window relays.
#include "keys/assign/mouse_assign_commands.h"

#include <QSize>
#include <QWidget>

class CustomizeView;
class QComboBox;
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
};

class home_view_mouse_assign : public QWidget
{
    Q_OBJECT
public:
    home_view_mouse_assign(const MouseAssignDescriptor &descriptor, readini &store, QWidget *parent = nullptr);

    kv_mouse_assign::MouseAssignCommands &commands() { return commands_; }
    CustomizeView *customize() const { return customize_; }
    QComboBox *typeCombo() const { return typeCombo_; }
    QPushButton *applyButton() const { return apply_; }
    QPushButton *resetButton() const { return reset_; }
    home_mouse_view *mousePage() const { return mouse_; }
    home_macro_view *macroPage() const { return macro_; }
    void setRecordSlot(int slot) { recordSlot_ = slot; }

signals:
    void home_view_SingleKey(int buttonCode, int function);
    void home_view_mouse_WriteMouse();
    void home_view_mouse_macro(int buttonCode, int mode, const QVector<MouseKeyEvent> &events, int repeatCount);
    void home_view_mouse_reset(int profile);

public slots:
    void custumize_apply_function();
    void custumize_reset_function();

private:
    void onButtonChosen(int buttonCode);
    void onTypeChosen(int index);

    MouseAssignDescriptor descriptor_;
    kv_mouse_assign::MouseAssignCommands commands_;
    CustomizeView *customize_ = nullptr;
    QComboBox *typeCombo_ = nullptr;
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
};
