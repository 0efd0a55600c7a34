#pragma once
// Records what function_key_cmd emits, with the current device type set for
// the test and put back afterwards.
#include <QByteArray>
#include <QVector>
#include <gtest/gtest.h>

#include "core/singleton_profiledata.h"
#include "keys/assign/function_key_cmd.h"

struct FunctionKeyRecorder {
    function_key_cmd cmd{kv::Session{}};
    QVector<QByteArray> packets;
    QVector<QVector<MouseKeyEvent>> mouseLists;
    QVector<int> mouseKeys;
    int savedType = Singleton_ProfileData::getInstance()->getNowUseDeviceCount();

    explicit FunctionKeyRecorder(int type)
    {
        Singleton_ProfileData::getInstance()->setNowUseDeviceCount(type);
        QObject::connect(&cmd, &function_key_cmd::function_key_sand_cmd,
                         [this](const QByteArray &p) { packets.append(p); });
        QObject::connect(&cmd, &function_key_cmd::function_key_mouse_sand_cmd,
                         [this](const QVector<MouseKeyEvent> &l) { mouseLists.append(l); });
        QObject::connect(&cmd, &function_key_cmd::function_key_mouse_key_change,
                         [this](int k) { mouseKeys.append(k); });
    }
    ~FunctionKeyRecorder() { Singleton_ProfileData::getInstance()->setNowUseDeviceCount(savedType); }

    int emissions() const { return packets.size() + mouseLists.size() + mouseKeys.size(); }
};

// "53 00 04 00 ..." -> bytes, padded with zeros to the packet size.
inline QByteArray packet_of(const char *hex)
{
    QByteArray bytes = QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
    bytes.append(QByteArray(function_key_cmd::kPacketSize - bytes.size(), '\0'));
    return bytes;
}
