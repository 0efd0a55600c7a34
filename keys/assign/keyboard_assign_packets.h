#pragma once
// The keyboards' 64-byte assignment commands and macro-body packets, built as
// values: the three keyboard assignment pages and their command side send
// these and nothing else. Every byte not named is 0.
#include <QByteArray>
#include <QString>
#include <QVector>

namespace kv_assign::packets {

inline constexpr int kPacketSize = 64;
inline constexpr int kSlots = 20;
inline constexpr int kEventsPerPacket = 15;
inline constexpr int kTextKeysPerPacket = 7;
inline constexpr quint8 kPress = 0x3C;
inline constexpr quint8 kRelease = 0x5C;

QByteArray read_profile();              // 50 00
QByteArray reset_profile();             // 50 10
QByteArray save_flash();                // 50 55
QByteArray select_profile(int profile); // 51 00 00 00 p
QByteArray read_slot_array();           // 40 61
QByteArray remap(quint8 key, quint8 to); // 51 20 k 00 n
// 51 18 s 00 k m c; empty for a slot outside 0..19, which the keyboard lacks.
QByteArray bind(int slot, quint8 key, quint8 mode, quint8 count);
// 51 18 s 00 FF FF; empty outside 0..19.
QByteArray unbind(int slot);

// A recorded macro's body with its own delays: `events` holds four numbers per
// event (type, delay high, delay low, key code), comma-separated; `count`
// events are sent, 15 a packet, ending with a packet that holds fewer than 15
// (an empty one after a multiple of 15). Only complete events of the string
// are sent.
QVector<QByteArray> recorded_body(const QString &events, int count);
// The same with one delay for every event; above 0xFFFF it goes as 0xFFFF.
QVector<QByteArray> delayed_body(const QString &events, int count, int delay);
// A text macro: the comma-separated key codes, the start key before them and
// the end key after them unless "0"; each key pressed and released with
// delay 3, seven keys a packet, ending as the bodies do.
QVector<QByteArray> text_body(const QString &keyCodes, int count, const QString &startKey, const QString &endKey);

} // namespace kv_assign::packets
