/*
 * Builds the press and release events that a stored macro sends to the mouse. Both kinds of macro
 * start as a comma list that is parsed into numbers: a recorded macro takes four numbers per
 * event, a text macro turns each number into a press and a release. Usages pass through the same
 * key table on their way into an event, and the repeat option is translated separately.
 */
#include "keys/assign/mouse_macro_events.h"

#include "keys/tables/key_table_devices.h"

#include <QStringList>

namespace kv_mouse_assign {
namespace {

constexpr int kPressType = 60; // 0x3C
constexpr int kFieldsPerEvent = 4;

// The numbers of a comma list up to the first piece that is not a number.
QVector<int> numbersOf(const QString &list)
{
    QVector<int> numbers;
    if (list.trimmed().isEmpty())
        return numbers;
    for (const QString &piece : list.split(QLatin1Char(','))) {
        bool ok = false;
        const int n = piece.trimmed().toInt(&ok);
        // Stops instead of skipping the piece: a gap would shift the fields of every later event.
        if (!ok)
            break;
        numbers.append(n);
    }
    return numbers;
}

bool isKeyGiven(const QString &key)
{
    const QString k = key.trimmed();
    return !k.isEmpty() && k != QLatin1String("0");
}

} // namespace

MacroSend macroSendOf(int repeatOption, int typedCount)
{
    switch (static_cast<RepeatOption>(repeatOption)) {
    case RepeatOption::MultipleTimes:
        return {3, typedCount};
    case RepeatOption::PressAndHold:
        return {1, 1};
    case RepeatOption::UntilNextPress:
        return {2, 1};
    default:
        return {0, 1};
    }
}

bool recordedMacroEvents(const QString &commands, int count, int delayMode, int userDelay,
                         QVector<MouseKeyEvent> *events)
{
    events->clear();
    if (delayMode < 0 || delayMode > 2)
        return false;
    const QVector<int> e = numbersOf(commands);
    // Integer division drops an incomplete last event: ten numbers make two events. A negative
    // count is bounded to none.
    const int complete = e.size() / kFieldsPerEvent;
    const int n = qBound(0, count, complete);
    events->reserve(n);
    for (int j = 0; j < n; ++j) {
        const int *f = e.constData() + j * kFieldsPerEvent;
        // The delay is split into a high and a low byte: 1 and 44 give 300. Modes 1 and 2 replace
        // it.
        int delay = f[1] * 256 + f[2];
        if (delayMode == 1)
            delay = userDelay + kFixedMacroDelay;
        else if (delayMode == 2)
            delay = kFixedMacroDelay;
        // A type other than 60 is sent as a release, so "92,1,44,4" releases usage 4.
        events->append({key_table_mousepad::key_fw_code_to_mouse_code(f[3]), f[0] == kPressType ? 0 : 1, delay});
    }
    return true;
}

QVector<MouseKeyEvent> textMacroEvents(const QString &keyList, int count, const QString &startKey,
                                       const QString &endKey)
{
    QVector<int> keys = numbersOf(keyList);
    // Cut before the start and end keys are added, so these come on top of count. With "4,5,6",
    // count 2, start "224" and end "0", the keys are 224, 4, 5 and make six events.
    keys.resize(qBound(0, count, keys.size()));
    if (isKeyGiven(startKey))
        keys.prepend(startKey.trimmed().toInt());
    if (isKeyGiven(endKey))
        keys.append(endKey.trimmed().toInt());
    QVector<MouseKeyEvent> events;
    events.reserve(keys.size() * 2);
    for (int k : keys) {
        const int code = key_table_mousepad::key_fw_code_to_mouse_code(k);
        events.append({code, 0, kTextMacroDelay});
        events.append({code, 1, kTextMacroDelay});
    }
    return events;
}

} // namespace kv_mouse_assign
