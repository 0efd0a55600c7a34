// The keyboards' assignment commands and macro bodies, byte by byte.
#include <gtest/gtest.h>

#include <QStringList>

#include "keys/assign/keyboard_assign_packets.h"

namespace {

using namespace kv_assign::packets;

// Builds the expected packet: the given bytes first, zeros up to the packet size. The cast through
// quint8 lets values above 127, such as 0xE0, be written as plain numbers. The list must not be
// longer than a packet.
QByteArray bytes(std::initializer_list<int> leading)
{
    QByteArray p(kPacketSize, '\0');
    int i = 0;
    for (int b : leading)
        p[i++] = char(quint8(b));
    return p;
}

QByteArray head(const QByteArray &p) { return p.left(4).toHex(' ').toUpper(); }

// Besides collecting the heads, this checks that each packet has the full size, so every test
// comparing heads covers the length too.
QStringList heads(const QVector<QByteArray> &packets)
{
    QStringList out;
    for (const QByteArray &p : packets) {
        EXPECT_EQ(p.size(), kPacketSize);
        out << QString::fromLatin1(head(p));
    }
    return out;
}

// n recorded events: press of key 4 + j, delay 0x0102 + j (type, high, low, key).
QString recorded(int n)
{
    QStringList numbers;
    // Even events are presses (0x3C), odd ones releases (0x5C). Event 1 gives "92,1,3,5": delay
    // 0x0103, key 5. Key and delay differ from event to event, so a swapped or skipped one is
    // noticed.
    for (int j = 0; j < n; ++j)
        numbers << QString::number(j % 2 ? 0x5C : 0x3C) << QString::number(1) << QString::number(2 + j)
                << QString::number(4 + j);
    return numbers.join(QLatin1Char(','));
}

TEST(AssignPackets, CommandsCarryTheirBytesAndZerosElsewhere)
{
    // Whole packets are compared, so a stray byte behind the command fails as well. In the bind
    // command byte 2 is the slot and bytes 4 to 6 the three values; unbind uses the same command
    // with 0xFF, 0xFF, 0.
    const struct {
        QByteArray got, want;
    } cases[] = {
        {read_profile(), bytes({0x50, 0x00})},
        {reset_profile(), bytes({0x50, 0x10})},
        {save_flash(), bytes({0x50, 0x55})},
        {select_profile(3), bytes({0x51, 0, 0, 0, 3})},
        {read_slot_array(), bytes({0x40, 0x61})},
        {remap(0x2C, 0xE0), bytes({0x51, 0x20, 0x2C, 0, 0xE0})},
        {bind(19, 0x04, 0x9C, 5), bytes({0x51, 0x18, 19, 0, 0x04, 0x9C, 5})},
        {unbind(2), bytes({0x51, 0x18, 2, 0, 0xFF, 0xFF, 0})},
    };
    for (const auto &c : cases)
        EXPECT_EQ(c.got.toHex(' '), c.want.toHex(' '));
    // A slot outside the range gives an empty array instead of a packet, so a caller can tell that
    // there is nothing to send.
    EXPECT_TRUE(bind(20, 4, 0x3C, 0).isEmpty()) << "the keyboard has slots 0 to 19";
    EXPECT_TRUE(bind(-1, 4, 0x3C, 0).isEmpty());
    EXPECT_TRUE(unbind(20).isEmpty());
}

TEST(AssignPackets, RecordedBodiesGoFifteenEventsAPacket)
{
    // The head is 53, the packet's index, the number of events in it, and 0. After the 4 head
    // bytes, 15 events of 4 bytes fill the 64. A full packet is always followed by another, empty
    // if need be: 15 events give 0F and then 00, while 14 fit in one packet.
    const struct {
        int events;
        QStringList heads;
    } cases[] = {
        {0, {"53 00 00 00"}},
        {14, {"53 00 0E 00"}},
        {15, {"53 00 0F 00", "53 01 00 00"}},
        {16, {"53 00 0F 00", "53 01 01 00"}},
        {20, {"53 00 0F 00", "53 01 05 00"}},
        {30, {"53 00 0F 00", "53 01 0F 00", "53 01 00 00"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(heads(recorded_body(recorded(c.events), c.events)), c.heads) << c.events << " events";

    // Event 15 opens the second packet: key, type, delay low, delay high.
    const QVector<QByteArray> body = recorded_body(recorded(20), 20);
    // Event 15 has key 4 + 15 = 0x13, is odd and so a release (5c), and has delay 0x0102 + 15 =
    // 0x0111, sent low byte first.
    EXPECT_EQ(body[1].mid(4, 4).toHex(' '), QByteArray("13 5c 11 01"));
    // Event 14 is the last one in the first packet, at offset 4 + 56 = 60, so it ends exactly at
    // byte 63.
    EXPECT_EQ(body[0].mid(4 + 4 * 14, 4).toHex(' '), QByteArray("12 3c 10 01"));
    EXPECT_EQ(body[1].mid(4 + 4 * 5), QByteArray(64 - 4 - 4 * 5, '\0'));
}

TEST(AssignPackets, OneDelayBodyWritesTheDelayInEveryEvent)
{
    const QVector<QByteArray> body = delayed_body(recorded(14), 14, 300);
    ASSERT_EQ(heads(body), QStringList{"53 00 0E 00"});
    // 300 is 0x012C and goes out as 2c 01 at offset 6 of the first event, then every 4 bytes; the
    // recorded delays are replaced and the keys are not.
    for (int e = 0; e < 14; ++e) {
        EXPECT_EQ(quint8(body[0][4 + 4 * e]), 4 + e) << "key codes stay";
        EXPECT_EQ(body[0].mid(6 + 4 * e, 2).toHex(' '), QByteArray("2c 01")) << e;
    }
    const QVector<QByteArray> capped = delayed_body(recorded(1), 1, 0x12345);
    EXPECT_EQ(capped[0].mid(6, 2).toHex(' '), QByteArray("ff ff")) << "a delay above 0xFFFF goes as 0xFFFF";
}

TEST(AssignPackets, BodiesStopAtTheLastCompleteEvent)
{
    // Three events claimed, two and a half in the string.
    const QString events = recorded(2) + QStringLiteral(",60,1");
    // The head must count the two events really sent, not the three claimed; a claimed count on an
    // empty string still gives one packet with no events.
    EXPECT_EQ(heads(recorded_body(events, 3)), QStringList{"53 00 02 00"});
    EXPECT_EQ(heads(delayed_body(QString(), 4, 10)), QStringList{"53 00 00 00"});
}

TEST(AssignPackets, TextBodiesGoSevenKeysAPacketWithStartAndEndKeys)
{
    const QString seven = QStringLiteral("4,5,6,7,8,9,10");
    // Each key becomes a press and a release, so seven keys make 14 events (0E) and close a packet
    // even though a fifteenth event would fit; an empty one follows. Start and end keys add two
    // events each: seven keys with both are 18 events, split 14 and 4. A count of 9 on three keys
    // gives 6.
    const struct {
        QString keys;
        int count;
        QString start, end;
        QStringList heads;
    } cases[] = {
        {seven, 7, "0", "0", {"53 00 0E 00", "53 01 00 00"}},
        {seven, 7, "40", "41", {"53 00 0E 00", "53 01 04 00"}},
        {"4,5", 2, "40", "0", {"53 00 06 00"}},
        {QString(), 0, "0", "0", {"53 00 00 00"}},
        {"4,5,6", 9, "0", "0", {"53 00 06 00"}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(heads(text_body(c.keys, c.count, c.start, c.end)), c.heads) << c.keys.toStdString();

    // a, b after Enter: Enter, a, b pressed and released with delay 3.
    const QByteArray p = text_body(QStringLiteral("4,5"), 2, QStringLiteral("40"), QStringLiteral("0"))[0];
    // 0x28 is the start key 40. Every group reads key, type, delay low, delay high, as in the
    // recorded bodies.
    EXPECT_EQ(p.mid(4, 24).toHex(' '),
              QByteArray("28 3c 03 00 28 5c 03 00 04 3c 03 00 04 5c 03 00 05 3c 03 00 05 5c 03 00"));
    // Six events of 4 bytes end at offset 28, which leaves 36 zero bytes.
    EXPECT_EQ(p.mid(28), QByteArray(36, '\0'));
}

} // namespace
