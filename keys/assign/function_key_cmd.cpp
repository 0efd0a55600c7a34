/*
 * Looks up a code in one of two tables and passes the row's key entry to press(), which picks a
 * sender by the special mark or the key count. The senders expand the keys into press and release
 * events, and the menu group of the shown device decides which signal carries them. The
 * special-key path skips that choice and emits a keyboard-style packet directly. A code without a
 * row emits nothing.
 */
#include "keys/assign/function_key_cmd.h"

#include <QDebug>

#include "core/device_catalogue.h"
#include "keys/assign/function_key_table.h"
#include "keys/assign/game_function_table.h"
#include "keys/tables/key_table_devices.h"

namespace {

constexpr quint8 kPacketCommand = 0x53;
constexpr quint8 kPress = 0x3C;
constexpr quint8 kRelease = 0x5C;
constexpr quint8 kDelay = 0x03;
constexpr quint8 kSpecialPress = 0x3E;
constexpr quint8 kSpecialRelease = 0x5E;
constexpr quint8 kSpecialDelay = 0x20;
constexpr int kFirstEventByte = 4;

struct KeyEvent {
    quint8 key;
    bool press;
};

// Reverse release keeps a modifier down around the key it modifies: {Ctrl, C} becomes Ctrl down, C
// down, C up, Ctrl up. An empty list gives no events.
QVector<KeyEvent> press_then_release(const QVector<quint8> &keys)
{
    QVector<KeyEvent> events;
    for (quint8 key : keys)
        events.append({key, true});
    for (int i = keys.size() - 1; i >= 0; --i)
        events.append({keys[i], false});
    return events;
}

// Byte 0 holds the command, byte 2 the number of events, and each event takes four bytes from byte
// 4 on: key, type, delay and a zero. Two keys make four events, at bytes 4, 8, 12 and 16. The 64
// bytes have room for 15 events; three keys need six.
QByteArray packet(const QVector<KeyEvent> &events, quint8 pressType, quint8 releaseType, quint8 delay)
{
    QByteArray bytes(function_key_cmd::kPacketSize, '\0');
    bytes[0] = static_cast<char>(kPacketCommand);
    bytes[2] = static_cast<char>(events.size());
    int at = kFirstEventByte;
    for (const KeyEvent &event : events) {
        bytes[at] = static_cast<char>(event.key);
        bytes[at + 1] = static_cast<char>(event.press ? pressType : releaseType);
        bytes[at + 2] = static_cast<char>(delay);
        at += 4;
    }
    return bytes;
}

} // namespace

function_key_cmd::function_key_cmd(const kv::Session &session, QObject *parent) : QObject(parent), m_session(session)
{
    // Registration lets queued connections carry these types as signal arguments.
    qRegisterMetaType<MouseKeyEvent>();
    qRegisterMetaType<QVector<MouseKeyEvent>>();
}

kv_catalogue::MenuGroup function_key_cmd::shown_family() const
{
    return kv_catalogue::menu_group(m_session.shown_type());
}

void function_key_cmd::function_game_key(int code)
{
    qDebug() << "function_game_key()" << code;
    if (const kv_assign::GameFunctionRow *row = kv_assign::game_function_row(code))
        press(row->entry);
}

void function_key_cmd::function_key_windows_cmd(int code)
{
    qDebug() << "function_key_windows_cmd " << code;
    if (const kv_assign::FunctionKeyRow *row = kv_assign::function_key_row(code))
        press(row->entry);
}

void function_key_cmd::press(const kv_assign::KeyEntry &entry)
{
    // Must come before the switch: a special entry uses its first key alone, whatever its count
    // says.
    if (entry.special) {
        function_key_special_key(static_cast<char>(entry.keys[0]));
        return;
    }
    switch (entry.count) {
    case 1:
        function_key_one_key(entry.keys[0]);
        break;
    case 2:
        function_key_two_key(entry.keys[0], entry.keys[1]);
        break;
    case 3:
        function_key_three_key(entry.keys[0], entry.keys[1], entry.keys[2]);
        break;
    default:
        break; // an item without keys presses nothing
    }
}

void function_key_cmd::function_key_one_key(int key)
{
    const quint8 code = static_cast<quint8>(key);
    switch (shown_family()) {
    case kv_catalogue::MenuGroup::Keyboard:
        emit function_key_sand_cmd(packet(press_then_release({code}), kPress, kRelease, kDelay));
        break;
    case kv_catalogue::MenuGroup::Mouse:
        // A lone key reaches a mouse as one translated code without press and release events,
        // unlike the lists that send_keys() emits.
        emit function_key_mouse_key_change(key_table_mousepad::key_fw_code_to_mouse_code(code));
        break;
    default:
        break;
    }
}

void function_key_cmd::function_key_two_key(int first, int second)
{
    send_keys({static_cast<quint8>(first), static_cast<quint8>(second)});
}

void function_key_cmd::function_key_three_key(int first, int second, int third)
{
    send_keys({static_cast<quint8>(first), static_cast<quint8>(second), static_cast<quint8>(third)});
}

void function_key_cmd::send_keys(const QVector<quint8> &keys)
{
    const QVector<KeyEvent> events = press_then_release(keys);
    switch (shown_family()) {
    case kv_catalogue::MenuGroup::Keyboard:
        emit function_key_sand_cmd(packet(events, kPress, kRelease, kDelay));
        break;
    case kv_catalogue::MenuGroup::Mouse: {
        QVector<MouseKeyEvent> list;
        // In the mouse list 0 means press and 1 means release.
        for (const KeyEvent &event : events)
            list.append({key_table_mousepad::key_fw_code_to_mouse_code(event.key), event.press ? 0 : 1,
                         kMouseEventDelay});
        emit function_key_mouse_sand_cmd(list);
        break;
    }
    default:
        break;
    }
}

// Where char is signed, 0xF0 arrives as -16; the cast back to quint8 restores 0xF0 for the packet.
void function_key_cmd::function_key_special_key(char key)
{
    // Sent whatever the current device is.
    emit function_key_sand_cmd(
        packet(press_then_release({static_cast<quint8>(key)}), kSpecialPress, kSpecialRelease, kSpecialDelay));
}
