#pragma once
// One press or release of a mouse macro, as it travels from the assignment
// pages through the main window and the lighting page to the mouse's command
// object: the mouse library's key code, action 0 press / 1 release, delay in
// milliseconds. A list of them is a value; the command object builds the
// library's own event array from it only for the call.
#include <QMetaType>
#include <QVector>

struct MouseKeyEvent {
    int mouseCode = 0;
    int action = 0;
    int delay = 0;
    bool operator==(const MouseKeyEvent &other) const
    {
        return mouseCode == other.mouseCode && action == other.action && delay == other.delay;
    }
};
Q_DECLARE_METATYPE(MouseKeyEvent)

using MouseKeyEvents = QVector<MouseKeyEvent>;
