#pragma once
// The command side of a mouse's button-assignment page: turns APPLY of each
// assignment type, KEY RESET and the profile change into the mouse signals,
// keeps the stored table and the captions in step. Holds the selected button;
// the page's widgets hand it the pending choice with each apply.
#include "keys/assign/function_key_cmd.h"
#include "keys/assign/mouse_assign_table.h"
#include "keys/assign/mouse_button_table.h"

#include <QObject>

namespace kv_mouse_assign {

class MouseAssignCommands : public QObject
{
    Q_OBJECT
public:
    MouseAssignCommands(int deviceType, readini &store, const kv::Session &session, QObject *parent = nullptr);

    MouseAssignTable &table() { return table_; }
    // The profile whose table is read and written.
    void setProfileName(const QString &name) { profile_ = name; }

    // Chooses the button of a button code; false (nothing chosen) for another code.
    bool selectButtonCode(int code);
    int selectedIndex() const { return selected_; }

    void applyDefault();
    void applySingleKey(int usage, const QString &text);
    // option: the Macro sub-page's repeat option; typedCount: its count,
    // asked for "Multiple Times".
    void applyMacro(const QString &name, int option, int typedCount);
    // Media (3), Key Function (4), Game (6) or Mouse (7) with its code.
    void applyFunction(AssignType type, int code);
    void applyLaunch(const QString &target, int kind);
    void applyDisable();
    // KEY RESET with the current-device record's 1-based profile slot.
    void reset(int recordSlot);
    // Reads the stored table and sets every caption from it.
    void readBack();
    // The mouse makes the profile of that index active; the table of the
    // profile now named is read back.
    void changeProfile(int index);

signals:
    void home_view_SingleKey(int buttonCode, int function);
    void home_view_mouse_WriteMouse();
    void home_view_mouse_macro(int buttonCode, int mode, const QVector<MouseKeyEvent> &events, int repeatCount);
    void home_view_mouse_reset(int profile);
    void home_view_mouse_change_profile(int profile);
    void captionChanged(int index, const QString &caption);

private:
    void sendFunction(int function);
    void storeRow(const AssignRow &row);
    void showCaption(int index);
    int selectedCode() const;
    void sendMacro(const QVector<MouseKeyEvent> &events, int option, int typedCount);

    int type_;
    readini &store_;
    MouseAssignTable table_;
    function_key_cmd functions_;
    QString profile_;
    int selected_ = -1;
};

} // namespace kv_mouse_assign
