/*
 * Builds the assignment packets as plain byte arrays and sends nothing itself. Short commands come
 * straight from one zero-filled builder, while macro bodies first become a list of events, which
 * one shared routine cuts into packets. Recorded, fixed-delay and text macros differ only in how
 * that list is made and how many events must stay together.
 */
#include "keys/assign/keyboard_assign_packets.h"

#include <QDebug>
#include <QStringList>
#include <algorithm>
#include <initializer_list>

namespace kv_assign::packets {

namespace {

// The rest of the packet stays 0, so callers name just the leading bytes. Values are cut to their
// low byte.
QByteArray command(std::initializer_list<int> leading)
{
    QByteArray p(kPacketSize, '\0');
    int i = 0;
    for (int b : leading)
        p[i++] = char(quint8(b));
    return p;
}

// A refused slot yields an empty array from bind and unbind, which the sender drops.
bool slot_ok(int slot)
{
    if (slot >= 0 && slot < kSlots)
        return true;
    qWarning() << "keyboard assignment: no macro slot" << slot << "on the keyboard, nothing bound";
    return false;
}

// Fields stand in the order they take in the packet, which differs from the order in a stored
// macro string.
struct Event {
    quint8 key, type, delayLow, delayHigh;
};

// Writes events in packets of `perPacket` units; unit u holds `eventsPerUnit`
// events. A body always ends with a packet of fewer than `perPacket` units.
QVector<QByteArray> packets_of(const QVector<Event> &events, int perPacket, int eventsPerUnit)
{
    const int units = events.size() / eventsPerUnit;
    QVector<QByteArray> out;
    // The "<=" adds the closing short packet: 20 single events give 15 and 5, 30 give 15, 15 and
    // 0, and an empty list gives one packet with 0.
    for (int i = 0; i <= units / perPacket; ++i) {
        const int inThis = std::min(perPacket, units - perPacket * i);
        // The second byte is 0 in the first packet of a body and 1 in the later ones; the third
        // counts events, not units.
        QByteArray p = command({0x53, i == 0 ? 0 : 1, inThis * eventsPerUnit, 0});
        for (int e = 0; e < inThis * eventsPerUnit; ++e) {
            const Event &ev = events[(perPacket * i) * eventsPerUnit + e];
            // Four bytes per event after a four-byte header: 15 events end exactly at byte 64, so
            // a larger packet share would write past the end.
            p[4 + 4 * e] = char(ev.key);
            p[5 + 4 * e] = char(ev.type);
            p[6 + 4 * e] = char(ev.delayLow);
            p[7 + 4 * e] = char(ev.delayHigh);
        }
        out.append(p);
    }
    return out;
}

// The complete events of the string, at most `count`.
QVector<Event> parse_events(const QString &events, int count)
{
    const QStringList numbers = events.split(QLatin1Char(','));
    // A trailing partial event is dropped: 10 numbers make 2 events.
    const int complete = events.isEmpty() ? 0 : int(numbers.size() / 4);
    if (count > complete)
        qWarning() << "keyboard assignment: a macro of" << count << "events holds" << complete << ", sent as such";
    QVector<Event> out;
    // A negative count sends no events, and one above the complete events stops at those.
    for (int j = 0; j < std::min(std::max(count, 0), complete); ++j) {
        // Reorders the stored fields: "60,0,3,4" becomes key 4, type 60, delay low 3, delay high
        // 0.
        out.append({quint8(numbers[4 * j + 3].toInt()), quint8(numbers[4 * j].toInt()),
                    quint8(numbers[4 * j + 2].toInt()), quint8(numbers[4 * j + 1].toInt())});
    }
    return out;
}

} // namespace

QByteArray read_profile() { return command({0x50, 0x00}); }
QByteArray reset_profile() { return command({0x50, 0x10}); }
QByteArray save_flash() { return command({0x50, 0x55}); }
QByteArray select_profile(int profile) { return command({0x51, 0x00, 0x00, 0x00, profile}); }
QByteArray read_slot_array() { return command({0x40, 0x61}); }
QByteArray remap(quint8 key, quint8 to) { return command({0x51, 0x20, key, 0x00, to}); }

QByteArray bind(int slot, quint8 key, quint8 mode, quint8 count)
{
    return slot_ok(slot) ? command({0x51, 0x18, slot, 0x00, key, mode, count}) : QByteArray();
}

QByteArray unbind(int slot) { return slot_ok(slot) ? command({0x51, 0x18, slot, 0x00, 0xFF, 0xFF, 0x00}) : QByteArray(); }

QVector<QByteArray> recorded_body(const QString &events, int count)
{
    return packets_of(parse_events(events, count), kEventsPerPacket, 1);
}

QVector<QByteArray> delayed_body(const QString &events, int count, int delay)
{
    const int d = std::clamp(delay, 0, 0xFFFF);
    QVector<Event> parsed = parse_events(events, count);
    // Overwrites the recorded delays: 600 is 0x0258, sent as 0x58 and then 0x02.
    for (Event &e : parsed) {
        e.delayLow = quint8(d & 0xFF);
        e.delayHigh = quint8((d >> 8) & 0xFF);
    }
    return packets_of(parsed, kEventsPerPacket, 1);
}

QVector<QByteArray> text_body(const QString &keyCodes, int count, const QString &startKey, const QString &endKey)
{
    QStringList keys = keyCodes.isEmpty() ? QStringList() : keyCodes.split(QLatin1Char(','));
    // The count limits the text keys alone; start and end key come on top. Three codes with count
    // 2 and both extra keys give four keys, so eight events.
    keys = keys.mid(0, std::clamp(count, 0, int(keys.size())));
    if (startKey != QLatin1String("0"))
        keys.prepend(startKey);
    if (endKey != QLatin1String("0"))
        keys.append(endKey);
    QVector<Event> events;
    for (const QString &k : keys) {
        const quint8 code = quint8(k.toInt());
        // Press and release stand side by side, so a key is up again before the next goes down,
        // the start key included.
        events.append({code, kPress, 0x03, 0x00});
        events.append({code, kRelease, 0x03, 0x00});
    }
    // Two events form one unit, so a key's press and release stay in the same packet; 15 events a
    // packet would split a pair.
    return packets_of(events, kTextKeysPerPacket, 2);
}

} // namespace kv_assign::packets
