/*
 * Turns the three signals of function_key_cmd into lists a test can compare: key packets, mouse
 * event lists and single mouse codes. A test constructs a recorder with a device type, calls cmd
 * directly and then reads the lists, which keep the order of emission.
 */
#pragma once
// Records what function_key_cmd emits, made on a session that shows the
// type of the test.
#include <QByteArray>
#include <QVector>
#include <gtest/gtest.h>

#include "core/session.h"
#include "keys/assign/function_key_cmd.h"

struct FunctionKeyRecorder {
    kv::Session session;
    // Must stay declared after session, which it is constructed with; members are built in
    // declaration order and destroyed in reverse.
    function_key_cmd cmd{session};
    QVector<QByteArray> packets;
    QVector<QVector<MouseKeyEvent>> mouseLists;
    QVector<int> mouseKeys;

    explicit FunctionKeyRecorder(int type)
    {
        session.set_shown_type(type);
        QObject::connect(&cmd, &function_key_cmd::function_key_sand_cmd,
                         [this](const QByteArray &p) { packets.append(p); });
        QObject::connect(&cmd, &function_key_cmd::function_key_mouse_sand_cmd,
                         [this](const QVector<MouseKeyEvent> &l) { mouseLists.append(l); });
        QObject::connect(&cmd, &function_key_cmd::function_key_mouse_key_change,
                         [this](int k) { mouseKeys.append(k); });
    }

    int emissions() const { return packets.size() + mouseLists.size() + mouseKeys.size(); }
};

// "53 00 04 00 ..." -> bytes, padded with zeros to the packet size.
inline QByteArray packet_of(const char *hex)
{
    // The hex text may not exceed kPacketSize bytes; 12 bytes get kPacketSize - 12 zeros.
    QByteArray bytes = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    bytes.append(QByteArray(function_key_cmd::kPacketSize - bytes.size(), '\0'));
    return bytes;
}
