#pragma once
// Turns an assignment code that names a function (a media key, a shortcut, a
// mouse function, a game function) into the key events of that function on the
// session's shown device: one 64-byte key-event packet for a keyboard, a mouse key code
// or a list of press and release events for a mouse, nothing for any other
// device type. Holds no state between calls.
#include "core/device_catalogue.h"
#include "core/mouse_key_event.h"
#include "core/session.h"

#include <QByteArray>
#include <QMetaType>
#include <QObject>
#include <QVector>

namespace kv_assign {
struct KeyEntry;
}

class function_key_cmd : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPacketSize = 64;
    static constexpr int kMouseEventDelay = 100;

    explicit function_key_cmd(const kv::Session &session, QObject *parent = nullptr);

    // Game code of an assignment of type "6".
    void function_game_key(int code);
    // Code of an assignment of type "3", "4" or "7".
    void function_key_windows_cmd(int code);

    void function_key_one_key(int key);
    void function_key_two_key(int first, int second);
    void function_key_three_key(int first, int second, int third);
    void function_key_special_key(char key);

signals:
    void function_key_sand_cmd(const QByteArray &packet);
    void function_key_mouse_sand_cmd(const QVector<MouseKeyEvent> &events);
    void function_key_mouse_key_change(int mouseCode);

private:
    void press(const kv_assign::KeyEntry &entry);
    // Press all keys in order, release them in reverse order.
    void send_keys(const QVector<quint8> &keys);
    kv_catalogue::MenuGroup shown_family() const;

    kv::Session m_session;
};
