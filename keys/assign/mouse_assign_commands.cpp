/*
 * Turns an assignment for the selected mouse button into device signals, a table row and a
 * caption. Each apply method first checks that the selection names a real button and otherwise
 * does nothing. Plain functions go out through sendFunction() and macros through
 * home_view_mouse_macro, with home_view_mouse_WriteMouse after them. Rows are saved under the
 * current profile, and captions are derived from the table, so a row must be set before its
 * caption is shown.
 */
#include "keys/assign/mouse_assign_commands.h"

#include "keys/assign/mouse_button_table.h"
#include "keys/assign/mouse_macro_events.h"
#include "keys/tables/key_table_devices.h"

#include <QDebug>

namespace kv_mouse_assign {
namespace {

// Rows hold the type as the decimal text of its enum value.
QString typeText(AssignType type)
{
    return QString::number(static_cast<int>(type));
}

} // namespace

MouseAssignCommands::MouseAssignCommands(int deviceType, readini &store, const kv::Session &session, QObject *parent)
    : QObject(parent), type_(deviceType), store_(store), table_(deviceType), functions_(session)
{
    connect(&functions_, &function_key_cmd::function_key_mouse_key_change, this,
            [this](int mouseCode) { sendFunction(mouseCode); });
    // These events go out with mode 0 and a repeat count of 1, to whichever button is selected
    // when the signal arrives.
    connect(&functions_, &function_key_cmd::function_key_mouse_sand_cmd, this,
            [this](const QVector<MouseKeyEvent> &events) {
                emit home_view_mouse_macro(selectedCode(), 0, events, 1);
                emit home_view_mouse_WriteMouse();
            });
}

bool MouseAssignCommands::selectButtonCode(int code)
{
    const int index = buttonIndexOfCode(code);
    qDebug() << "mouse assignment: button" << code << index << "type" << type_;
    // An unknown code leaves the earlier selection in place.
    if (index < 0)
        return false;
    selected_ = index;
    return true;
}

// Gives 0 when the selection names no button.
int MouseAssignCommands::selectedCode() const
{
    const MouseButton *button = buttonAt(selected_);
    return button ? button->code : 0;
}

void MouseAssignCommands::sendFunction(int function)
{
    qDebug() << "mouse assignment: button" << selectedCode() << "function" << function;
    emit home_view_SingleKey(selectedCode(), function);
    emit home_view_mouse_WriteMouse();
}

// The order counts: save() writes the table and showCaption() reads it, so both need the new row
// in place.
void MouseAssignCommands::storeRow(const AssignRow &row)
{
    table_.setRow(selected_, row);
    table_.save(store_, profile_);
    showCaption(selected_);
}

void MouseAssignCommands::showCaption(int index)
{
    const AssignRow row = table_.row(index);
    QString caption;
    // When no caption can be formed nothing is emitted, and the listener keeps the one it has.
    if (captionOfRow(index, row.type, row.value, &caption))
        emit captionChanged(index, caption);
}

void MouseAssignCommands::applyDefault()
{
    const MouseButton *button = buttonAt(selected_);
    if (!button)
        return;
    sendFunction(button->defaultFunction);
    // A default-constructed row stands for the button's built-in function.
    storeRow(AssignRow());
}

void MouseAssignCommands::applySingleKey(int usage, const QString &text)
{
    if (!buttonAt(selected_))
        return;
    storeRow({typeText(AssignType::SingleKey), text, singleKeyExtra(usage)});
    // Only the low byte of the usage is translated, so 0x104 is looked up as 0x04, while
    // singleKeyExtra() gets the whole value.
    sendFunction(key_table_mousepad::key_fw_code_to_mouse_code(usage & 0xFF));
}

void MouseAssignCommands::applyFunction(AssignType type, int code)
{
    if (!buttonAt(selected_))
        return;
    // Starts from the present row, so fields other than type and value keep their content.
    AssignRow row = table_.row(selected_);
    row.type = typeText(type);
    row.value = QString::number(code);
    storeRow(row);
    if (type == AssignType::Game)
        functions_.function_game_key(code);
    else
        functions_.function_key_windows_cmd(code);
    // Emitted here as well, so the write is requested even if functions_ triggered neither of the
    // constructor's lambdas.
    emit home_view_mouse_WriteMouse();
}

void MouseAssignCommands::applyLaunch(const QString &target, int kind)
{
    if (!buttonAt(selected_))
        return;
    QString stored;
    // An empty target or one that storableValue() refuses sends nothing and leaves the row as it
    // was.
    if (!target.isEmpty() && storableValue(static_cast<int>(AssignType::Launch), kind, target, &stored)) {
        storeRow({typeText(AssignType::Launch), stored, QString::number(kind)});
        sendFunction(kLaunchFunction);
    }
    // The caption says "file" even when nothing was applied.
    emit captionChanged(selected_, QStringLiteral("file"));
}

void MouseAssignCommands::applyDisable()
{
    if (!buttonAt(selected_))
        return;
    sendFunction(kDisabledFunction);
    storeRow({typeText(AssignType::Disable), QString(), QString()});
}

// Does not request the write itself; applyMacro() does that once after either kind of macro.
void MouseAssignCommands::sendMacro(const QVector<MouseKeyEvent> &events, int option, int typedCount)
{
    const MacroSend send = macroSendOf(option, typedCount);
    qDebug() << "mouse assignment: macro on" << selectedCode() << "mode" << send.mode << "events" << events.size()
             << "count" << send.repeatCount;
    emit home_view_mouse_macro(selectedCode(), send.mode, events, send.repeatCount);
}

void MouseAssignCommands::applyMacro(const QString &name, int option, int typedCount)
{
    if (!buttonAt(selected_))
        return;
    QString stored;
    if (!storableValue(static_cast<int>(AssignType::Macro), 0, name, &stored))
        return;
    table_.setRow(selected_, {typeText(AssignType::Macro), stored, QString::number(option)});
    // Type 0 is a recorded macro and any other number a text macro. Text that is not a number also
    // converts to 0 and takes the recorded path.
    if (store_.read_macro_file_type(name).toInt() == 0) {
        const int delayMode = store_.read_macro_file_del_type(name).toInt();
        QVector<MouseKeyEvent> events;
        if (recordedMacroEvents(store_.read_macro_file_cmd_str(name),
                                store_.read_macro_file_macro_key_count(name).toInt(), delayMode,
                                store_.read_macro_file_del_time(name).toInt(), &events)) {
            sendMacro(events, option, typedCount);
        } else {
            qWarning() << "mouse assignment: macro" << name << "has delay mode" << delayMode << "- not sent";
        }
    } else {
        const QStringList text = store_.read_macro_text_cmd_file(name);
        // value() gives an empty string for an index past the end, so a short list yields empty
        // fields and a count of 0 instead of an invalid access.
        sendMacro(textMacroEvents(text.value(0), text.value(1).toInt(), text.value(2), text.value(3)), option,
                  typedCount);
    }
    emit home_view_mouse_WriteMouse();
    table_.save(store_, profile_);
    showCaption(selected_);
}

void MouseAssignCommands::reset(int recordSlot)
{
    int profile = 0;
    // The device reset goes out only for a slot that maps to a profile; the table is reset and
    // saved in either case.
    if (resetProfileOf(recordSlot, &profile))
        emit home_view_mouse_reset(profile);
    emit home_view_mouse_WriteMouse();
    table_.resetAll();
    for (int i = 0; i < kButtonCount; ++i)
        showCaption(i);
    table_.save(store_, profile_);
}

void MouseAssignCommands::changeProfile(int index)
{
    qDebug() << "change_fw_profile()" << type_ << index;
    emit home_view_mouse_change_profile(index);
    readBack();
}

// Replaces the table with the stored rows and refreshes the captions; no assignment is sent to the
// device.
void MouseAssignCommands::readBack()
{
    table_.load(store_, profile_);
    for (int i = 0; i < kButtonCount; ++i)
        showCaption(i);
}

} // namespace kv_mouse_assign
