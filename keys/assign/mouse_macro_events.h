#pragma once
// The mouse event lists of stored macros: recorded macros (press/release,
// delay, usage per event) and text macros (a key list with optional start and
// end keys), and how a macro's repeat option is sent to the mouse.
#include "keys/assign/function_key_cmd.h"

#include <QString>
#include <QVector>

namespace kv_mouse_assign {

// Delay of every event of a text macro.
constexpr int kTextMacroDelay = 100;
// Fixed delay of recorded macros in delay mode 2, and the amount added to the
// user's delay in mode 1.
constexpr int kFixedMacroDelay = 10;

// Repeat options of the Macro sub-page.
enum class RepeatOption { Once = 0, MultipleTimes = 1, PressAndHold = 2, UntilNextPress = 3 };

struct MacroSend {
    int mode = 0;        // the mouse library's macro mode
    int repeatCount = 1;
};
// Mode and count sent for a repeat option; typedCount is used only for
// "Multiple Times". An unknown option plays once.
MacroSend macroSendOf(int repeatOption, int typedCount);

// Events of a recorded macro's command string ("60,0,50,4,92,1,44,4": type,
// delay high, delay low, usage per event), at most `count` of them and only
// complete ones. delayMode 0 keeps the recorded delays, 1 gives every event
// userDelay + 10, 2 gives every event 10. Returns false (and no events) for
// any other delay mode.
bool recordedMacroEvents(const QString &commands, int count, int delayMode, int userDelay,
                         QVector<MouseKeyEvent> *events);

// Events of a text macro: the comma-separated usages of keyList (at most
// `count` of them), preceded by startKey and followed by endKey unless they
// are "0" or empty; a press and a release of 100 ms for each key.
QVector<MouseKeyEvent> textMacroEvents(const QString &keyList, int count, const QString &startKey,
                                       const QString &endKey);

} // namespace kv_mouse_assign
