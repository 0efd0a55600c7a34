// The fan-controller protocol against a recording HID transport: opening,
// frames, replies and music frames, byte by byte.
#include "transport/fans/fan_protocol.h"

#include "fan_test_support.h"
#include "tests/support/hidfake/fake_hid_transport.h"

#include <gtest/gtest.h>

using namespace kv::fans;
using fantest::grbAt;
using fantest::report;
using fantest::reply;
using fantest::Rgb;
using kv::test::FakeHidTransport;
using Kind = FakeHidTransport::Kind;

namespace {

// The three constants are the product ids of controller 0. Controller n of a family answers at the
// base id plus n, which is why a test that opens index 3 puts base + 3 on the fake bus.
constexpr uint16_t kWirra0 = 0x1FA5;
constexpr uint16_t kMelko0 = 0x2135;
constexpr uint16_t kVendrik0 = 0x2199;

// Gives LED n the colour (n, n + 40, n + 80), so LED 5 is 5, 45, 85. Over the 36 LEDs sent at
// most, the channels span 0..35, 40..75 and 80..115 and never overlap. A swapped channel or a
// shifted LED therefore shows up as a wrong number.
FanFrame numberedFrame()
{
    FanFrame frame;
    for (int n = 0; n < kFanPortLeds; ++n) {
        frame.red[std::size_t(n)] = n;
        frame.green[std::size_t(n)] = n + 40;
        frame.blue[std::size_t(n)] = n + 80;
    }
    return frame;
}

// Shared setup for tests that drive controllers through the fake HID bus. Tests needing a fresh
// bus per case build their own FakeHidTransport and FanControllers instead, so that handles and
// records of one case cannot reach the next.
class FanProtocol : public ::testing::Test {
protected:
    // Opens controller 0 of the family the way the scan does and forgets the calls.
    void openFirst(fan_family family, uint16_t productId)
    {
        // The device must be on the bus before fan_open looks for it. The assertion below only
        // leaves this helper, not the calling test, so after a failed opening the test body still
        // runs and reports follow-up failures.
        hid.addDevice(productId);
        ASSERT_TRUE(fans.fan_open(family, 0));
        if (family == fan_family::wirra108)
            fans.fan_init(0);
        // Drops the opening traffic, so the tests can count writes and reads from zero.
        hid.clearCalls();
    }

    // Declared before fans because fans is built on it: members are constructed in this order and
    // destroyed in reverse, so the bus outlives the controllers that use it.
    FakeHidTransport hid;
    FanControllers fans{hid};
};

TEST_F(FanProtocol, OpeningInitialisesEachFamilyItsOwnWay)
{
    struct Case {
        fan_family family;
        uint16_t productId;
        QVector<Kind> sequence;  // what opening (and fan_init for wirra108) does
    };
    // wirra reads after each of its two writes, while the other two families send both writes
    // first and read once. For wirra108 the list covers fan_open and fan_init together; where the
    // split between them falls is not checked.
    const Case cases[] = {
        {fan_family::wirra, kWirra0 + 3, {Kind::Open, Kind::Write, Kind::Read, Kind::Write, Kind::Read}},
        {fan_family::wirra108, kMelko0 + 3, {Kind::Open, Kind::Write, Kind::Write, Kind::Read}},
        {fan_family::vendrik, kVendrik0 + 3, {Kind::Open, Kind::Write, Kind::Write, Kind::Read}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(familyInfo(c.family).logName);
        FakeHidTransport fake;
        FanControllers controllers(fake);
        fake.addDevice(c.productId);
        // Answers by the first data byte of the last written report. The 33 50 request gets
        // version 1, 2, 3, while FE 33 starts with FE and gets an empty array. wirra reads after
        // that first write too, so its opening has to carry on without a useful reply.
        fake.setResponder([](uint16_t, const QByteArray &last) {
            return fantest::dataByte(last, 0) == 0x33 ? reply({0x33, 0x50, 1, 2, 3}) : QByteArray();
        });
        ASSERT_TRUE(controllers.fan_open(c.family, 3));
        if (c.family == fan_family::wirra108)
            controllers.fan_init(3);

        QVector<Kind> kinds;
        for (const auto &call : fake.calls())
            kinds << call.kind;
        EXPECT_EQ(kinds, c.sequence);
        const auto writes = fake.writes(c.productId);
        // Has to be an ASSERT, since front() and back() below need a list that is not empty.
        ASSERT_GE(writes.size(), 2);
        EXPECT_EQ(writes.front(), report({0xFE, 0x33}));
        EXPECT_EQ(writes.back(), report({0x33, 0x50}));
        for (const auto &read : fake.callsOf(Kind::Read))
            EXPECT_GT(read.timeoutMs, 0) << "every read waits a finite time";
        EXPECT_TRUE(controllers.isConnected(c.family, 3));
        EXPECT_EQ(controllers.record(c.family, 3).firmware, (std::array<int, 3>{1, 2, 3}));
    }
}

TEST_F(FanProtocol, AbsentControllerOrFailedInitLeavesItNotConnected)
{
    // Nothing is on the bus yet, so opening must fail without a single write.
    EXPECT_FALSE(fans.fan_open(fan_family::vendrik, 0));
    EXPECT_TRUE(hid.writes(kVendrik0).isEmpty());

    // wirra108 included: a failed init write is not reported as connected.
    const std::pair<fan_family, uint16_t> cases[] = {
        {fan_family::wirra, kWirra0 + 1}, {fan_family::wirra108, kMelko0 + 1}, {fan_family::vendrik, kVendrik0 + 1}};
    for (const auto &[family, productId] : cases) {
        SCOPED_TRACE(familyInfo(family).logName);
        hid.addDevice(productId);
        // Opening finds the device, but writes to it now fail, which separates a failed
        // initialisation from an absent controller.
        hid.setWriteResult(productId, -1);
        const bool opened = fans.fan_open(family, 1);
        if (family == fan_family::wirra108)
            fans.fan_init(1);
        // For wirra108 fan_open may still return true here, because part of its initialisation is
        // left to fan_init. The two other families must already return false. What counts for all
        // of them is isConnected on the next line.
        EXPECT_FALSE(opened && family != fan_family::wirra108);
        EXPECT_FALSE(fans.isConnected(family, 1));
        EXPECT_EQ(hid.openHandles(productId), 0) << "the handle of a dropped controller is closed";

        // Sending to a dropped controller must be a silent no-op: not even a write attempt reaches
        // the device.
        hid.clearCalls();
        fans.fan_send_frame(family, 1, 0, 36, numberedFrame());
        EXPECT_TRUE(hid.writes(productId).isEmpty());
    }
}

TEST_F(FanProtocol, WirraFrameIsOneReportOfTwelveLedsInGreenRedBlue)
{
    openFirst(fan_family::wirra, kWirra0);
    // Ports are counted from 0 in calls and from 1 on the wire, so port 2 appears as 3 in data
    // byte 2.
    fans.fan_send_frame(fan_family::wirra, 0, 2, 12, numberedFrame());

    const auto writes = hid.writes(kWirra0);
    ASSERT_EQ(writes.size(), 1);
    const QByteArray &w = writes.front();
    // 65 bytes are a leading 0 plus 64 data bytes; dataByte(w, n) skips that leading byte, so data
    // byte 0 is w.at(1).
    ASSERT_EQ(w.size(), 65);
    EXPECT_EQ(w.at(0), 0);
    EXPECT_EQ(fantest::dataByte(w, 0), 0x32);
    EXPECT_EQ(fantest::dataByte(w, 1), 0x52);
    EXPECT_EQ(fantest::dataByte(w, 2), 3);
    EXPECT_EQ(fantest::dataByte(w, 3), 0x18);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(grbAt(w, 4 + 3 * k), (Rgb{k, k + 40, k + 80})) << "LED " << k;
    // Twelve LEDs of three bytes fill data bytes 4..39; the remainder up to 63 must be zero rather
    // than left over from something else.
    for (int n = 4 + 36; n < 64; ++n)
        EXPECT_EQ(fantest::dataByte(w, n), 0);
    EXPECT_EQ(hid.callsOf(Kind::Read).size(), 1) << "a written frame waits for one reply";
}

TEST_F(FanProtocol, MultiFanFrameIsTwoReportsOfNineteenLedsWithTheCarriedOverEntries)
{
    for (const auto &[family, productId] :
         {std::pair{fan_family::wirra108, kMelko0}, std::pair{fan_family::vendrik, kVendrik0}}) {
        SCOPED_TRACE(familyInfo(family).logName);
        openFirst(family, productId);
        fans.fan_send_frame(family, 0, 4, 36, numberedFrame());

        const auto writes = hid.writes(productId);
        ASSERT_EQ(writes.size(), 2);
        for (int j = 0; j < 2; ++j) {
            const QByteArray &w = writes.at(j);
            EXPECT_EQ(fantest::dataByte(w, 0), 0x32);
            EXPECT_EQ(fantest::dataByte(w, 1), 0x52);
            EXPECT_EQ(fantest::dataByte(w, 2), 5);
            EXPECT_EQ(fantest::dataByte(w, 3), 0x24);
            EXPECT_EQ(fantest::dataByte(w, 4), 3) << "three fans";
            EXPECT_EQ(fantest::dataByte(w, 5), j + 1);
            EXPECT_EQ(fantest::dataByte(w, 6), 0);
            // A 7-byte header and 19 LEDs of 3 bytes fill exactly 64 data bytes. Two reports thus
            // offer 38 slots for 36 LEDs.
            for (int k = 0; k < 19; ++k) {
                const int led = 19 * j + k;
                // Slots 36 and 37, which are k = 17 and 18 of the second report, lie beyond the
                // frame and must hold plain red instead of frame data.
                const Rgb expected = led < 36 ? Rgb{led, led + 40, led + 80} : Rgb{255, 0, 0};
                EXPECT_EQ(grbAt(w, 7 + 3 * k), expected) << "LED " << led;
            }
        }
        // One reply is awaited per report, so two for the whole frame.
        EXPECT_EQ(hid.callsOf(Kind::Read).size(), 2);
        hid.clearCalls();
    }
}

TEST_F(FanProtocol, SpeedRepliesAreStoredPerPortAndWirra108DebouncesZero)
{
    openFirst(fan_family::wirra108, kMelko0);
    openFirst(fan_family::vendrik, kVendrik0);
    // Builds a speed reply: the port, counted from 1, in byte 2 and the speed in bytes 5 and 6,
    // low byte first. Speed 0x1234 becomes 34 12.
    const auto speedReply = [](int port, int speed) {
        return reply({0x33, 0x51, port, 0, 0, speed & 0xFF, speed >> 8});
    };
    const auto feed = [&](fan_family family, const QByteArray &bytes) {
        fans.fan_store_speed(family, 0, reinterpret_cast<const unsigned char *>(bytes.constData()), bytes.size());
    };

    // Port 2 on the wire is stored in port[1]. The feeds that follow build on each other, so their
    // order matters: 0x1234 survives one zero, falls to 0 on the second, then 900 starts the count
    // afresh and survives the next single zero.
    feed(fan_family::wirra108, speedReply(2, 0x1234));
    EXPECT_EQ(fans.record(fan_family::wirra108, 0).port[1].speed, 0x1234);
    feed(fan_family::wirra108, speedReply(2, 0));
    EXPECT_EQ(fans.record(fan_family::wirra108, 0).port[1].speed, 0x1234) << "one zero is not trusted";
    feed(fan_family::wirra108, speedReply(2, 0));
    EXPECT_EQ(fans.record(fan_family::wirra108, 0).port[1].speed, 0) << "the second zero in a row is";
    feed(fan_family::wirra108, speedReply(2, 900));
    feed(fan_family::wirra108, speedReply(2, 0));
    EXPECT_EQ(fans.record(fan_family::wirra108, 0).port[1].speed, 900) << "a speed in between resets the count";

    feed(fan_family::vendrik, speedReply(5, 700));
    feed(fan_family::vendrik, speedReply(5, 0));
    EXPECT_EQ(fans.record(fan_family::vendrik, 0).port[4].speed, 0) << "vendrik stores a zero at once";

    // Port outside 1..5, another tag or a short reply change nothing.
    feed(fan_family::vendrik, speedReply(6, 1));
    feed(fan_family::vendrik, speedReply(0, 1));
    feed(fan_family::vendrik, reply({0x33, 0x52, 1, 0, 0, 5, 0}));
    feed(fan_family::vendrik, QByteArray("\x33\x51\x01", 3));
    // The reply tagged 0x52 carried speed 5 for port 1, so a 5 in the record would mean it was
    // taken for a speed reply.
    for (const auto &port : fans.record(fan_family::vendrik, 0).port)
        EXPECT_NE(port.speed, 5);
    EXPECT_EQ(fans.record(fan_family::vendrik, 0).port[0].speed, 1);
}

TEST_F(FanProtocol, FrameRepliesCarrySpeedAndFirmware)
{
    openFirst(fan_family::wirra108, kMelko0);
    // The frame goes out as two reports with one read each, so both queued replies are consumed.
    // They are told apart by their second byte, 0x51 for speed and 0x50 for firmware, and not by
    // the port being sent. The speed bytes 10 02 make 0x0210.
    hid.queueReply(kMelko0, reply({0x33, 0x51, 1, 0, 0, 0x10, 0x02}));
    hid.queueReply(kMelko0, reply({0x33, 0x50, 7, 8, 9}));
    fans.fan_send_frame(fan_family::wirra108, 0, 0, 36, numberedFrame());
    EXPECT_EQ(fans.record(fan_family::wirra108, 0).port[0].speed, 0x0210);
    EXPECT_EQ(fans.record(fan_family::wirra108, 0).firmware, (std::array<int, 3>{7, 8, 9}));
}

TEST_F(FanProtocol, VanishedControllerIsDroppedAndFoundAgainByTheNextOpening)
{
    openFirst(fan_family::vendrik, kVendrik0);
    hid.unplug(kVendrik0);
    // The first of the two reports fails. That alone must drop the controller: the second report
    // is not tried and the handle is closed exactly once.
    fans.fan_send_frame(fan_family::vendrik, 0, 0, 36, numberedFrame());
    EXPECT_FALSE(fans.isConnected(fan_family::vendrik, 0));
    EXPECT_EQ(hid.callsOf(Kind::Write, kVendrik0).size(), 1) << "no report after the failing one";
    EXPECT_EQ(hid.callsOf(Kind::Close, kVendrik0).size(), 1);

    hid.clearCalls();
    // Sending does not reopen a dropped controller; the bus sees no call at all until someone
    // calls fan_open again.
    fans.fan_send_frame(fan_family::vendrik, 0, 1, 36, numberedFrame());
    EXPECT_TRUE(hid.calls().isEmpty());

    hid.addDevice(kVendrik0);  // plugged in again
    EXPECT_TRUE(fans.fan_open(fan_family::vendrik, 0));
    EXPECT_TRUE(fans.isConnected(fan_family::vendrik, 0));
}

TEST_F(FanProtocol, ReopeningClosesTheEarlierHandle)
{
    hid.addDevice(kWirra0 + 2);
    EXPECT_TRUE(fans.fan_open(fan_family::wirra, 2));
    // A second fan_open on a connected controller succeeds, but must not leave the first handle
    // open beside the new one.
    EXPECT_TRUE(fans.fan_open(fan_family::wirra, 2));
    EXPECT_EQ(hid.openHandles(kWirra0 + 2), 1);
}

// --- music frames of the 12-LED devices

struct TwelveCase {
    const char *name;
    // Picks the pattern: 0 lights the whole ring, 1 a meter growing from LED 0, 2 two bright LEDs
    // over a dim ring, 3 a bar growing from the centre. Other values give a dark frame.
    int type;
    int level;
    std::array<Rgb, 12> leds;
};

TEST(TwelveLedMusic, FramesFollowTypeAndLevel)
{
    constexpr Rgb off{0, 0, 0};
    // Types 0, 1 and 3 scale colours by level and cut off the fraction: 255 at level 7 is 17.85,
    // so 17. Dim LEDs ignore the level and show a tenth, 25 for 255. The centre bar takes its
    // colours one entry further on than the other types: at level 91, LED 0 shows the colour that
    // type 0 gives LED 1, and LED 11 is pure green.
    const TwelveCase cases[] = {
        {"all at level 50", 0, 50,
         {{{127, 0, 0}, {127, 21, 0}, {127, 42, 0}, {127, 64, 0}, {127, 85, 0}, {127, 106, 0}, {127, 127, 0},
           {106, 127, 0}, {85, 127, 0}, {64, 127, 0}, {42, 127, 0}, {21, 127, 0}}}},
        {"meter at 100 is dark", 1, 100, {{off, off, off, off, off, off, off, off, off, off, off, off}}},
        {"meter at 7: LED 0 full, LED 1 a tenth", 1, 7,
         {{{17, 0, 0}, {25, 4, 0}, off, off, off, off, off, off, off, off, off, off}}},
        {"meter at 50", 1, 50,
         {{{127, 0, 0}, {127, 21, 0}, {127, 42, 0}, {127, 64, 0}, {127, 85, 0}, {127, 106, 0}, {127, 127, 0},
           {21, 25, 0}, off, off, off, off}}},
        {"pair at 50 lights LEDs 0 and 6 over the dim ring", 2, 50,
         {{{255, 0, 0}, {25, 4, 0}, {25, 8, 0}, {25, 12, 0}, {25, 17, 0}, {25, 21, 0}, {255, 255, 0},
           {21, 25, 0}, {17, 25, 0}, {12, 25, 0}, {8, 25, 0}, {4, 25, 0}}}},
        {"pair outside 0..100 is the dim ring", 2, 101,
         {{{25, 0, 0}, {25, 4, 0}, {25, 8, 0}, {25, 12, 0}, {25, 17, 0}, {25, 21, 0}, {25, 25, 0},
           {21, 25, 0}, {17, 25, 0}, {12, 25, 0}, {8, 25, 0}, {4, 25, 0}}}},
        {"centre bar at 0 is dark", 3, 0, {{off, off, off, off, off, off, off, off, off, off, off, off}}},
        {"centre bar at 100 is dark", 3, 100, {{off, off, off, off, off, off, off, off, off, off, off, off}}},
        {"centre bar at 16", 3, 16,
         {{off, off, off, off, {40, 34, 0}, {40, 40, 0}, {34, 40, 0}, off, off, off, off, off}}},
        {"centre bar at 91 reaches LED 11", 3, 91,
         {{{232, 39, 0}, {232, 77, 0}, {232, 116, 0}, {232, 154, 0}, {232, 193, 0}, {232, 232, 0},
           {193, 232, 0}, {154, 232, 0}, {116, 232, 0}, {77, 232, 0}, {39, 232, 0}, {0, 232, 0}}}},
        {"unknown type is dark", 7, 50, {{off, off, off, off, off, off, off, off, off, off, off, off}}},
    };
    for (const TwelveCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TwelveLedFrame frame = twelveLedMusicFrame(c.type, c.level, musicGradientTable());
        for (int k = 0; k < 12; ++k) {
            const LedColour &led = frame[std::size_t(k)];
            EXPECT_EQ((Rgb{led.red, led.green, led.blue}), c.leds[std::size_t(k)]) << "LED " << k;
        }
    }
}

TEST(TwelveLedMusic, BrightnessScalesTheTable)
{
    MusicTable table = musicGradientTable();
    // Halves brightness in a local copy of the table. Type 2 is used because its colours do not
    // depend on the level: 255 x 0.5 gives 127 for a bright LED, and a tenth of that gives 12 for
    // a dim one.
    table.brightness.fill(0.5f);
    const TwelveLedFrame frame = twelveLedMusicFrame(2, 50, table);
    EXPECT_EQ(frame[0], (LedColour{127, 0, 0})) << "plain = colour x brightness";
    EXPECT_EQ(frame[1], (LedColour{12, 2, 0})) << "dim = a tenth of it";
}

TEST_F(FanProtocol, WirraMusicGoesOutOnEveryListedPortWithoutReadingReplies)
{
    openFirst(fan_family::wirra, kWirra0);
    // A port code combines controller and port, both counted from 0. The third code names
    // controller 1, which was never opened and must be skipped without disturbing the others.
    const QVector<int> ports{fan_port_code(0, 0), fan_port_code(0, 3), fan_port_code(1, 0)};
    fans.fan_load_music_template(fan_family::wirra, ports);
    fans.fan_send_music(fan_family::wirra, ports, 1, 7);

    const auto writes = hid.writes(kWirra0);
    ASSERT_EQ(writes.size(), 2) << "controller 1 is not connected";
    EXPECT_EQ(fantest::dataByte(writes.at(1), 2), 4);
    // The same meter at level 7 as in the table test above, now in wire order green, red, blue:
    // LED 0 (17, 0, 0) goes out as 0 17 0 and LED 1 (25, 4, 0) as 4 25 0.
    EXPECT_EQ(writes.at(0), report({0x32, 0x52, 1, 0x18, 0, 17, 0, 4, 25, 0}));
    EXPECT_TRUE(hid.callsOf(Kind::Read).isEmpty());
}

// --- music frames of the three-fan families

struct MultiCase {
    const char *name;
    fan_family family;
    int type;
    int level;
    // Order does not matter, as each pair names its LED.
    std::vector<std::pair<int, Rgb>> leds;  // LEDs checked; the rest of 0..35 must be dark
};

TEST_F(FanProtocol, MultiFanMusicFrames)
{
    // A tenth of full white, the dim level of the pair pattern: 25.5 cut to 25. A lit LED shows
    // its whole value, so vendrik's LED 7 is 213 where the dim ring would have 21.
    const Rgb grey25{25, 25, 25};
    // On wirra108 LEDs 13..23 and 25..35 repeat 1..11, but LEDs 12 and 24 are not copies of LED 0:
    // LED 12 has its own colour in type 0 and LED 24 stays dark. vendrik repeats nothing, so its
    // meter at 10 ends at LED 5.
    const MultiCase cases[] = {
        {"wirra108 all at 50, second and third fan repeat LEDs 1..11", fan_family::wirra108, 0, 50,
         {{0, {127, 0, 0}}, {1, {127, 21, 0}}, {6, {127, 127, 0}}, {11, {21, 127, 0}}, {12, {0, 127, 0}},
          {13, {127, 21, 0}}, {18, {127, 127, 0}}, {23, {21, 127, 0}}, {25, {127, 21, 0}}, {35, {21, 127, 0}},
          {2, {127, 42, 0}}, {3, {127, 64, 0}}, {4, {127, 85, 0}}, {5, {127, 106, 0}}, {7, {106, 127, 0}},
          {8, {85, 127, 0}}, {9, {64, 127, 0}}, {10, {42, 127, 0}}, {14, {127, 42, 0}}, {15, {127, 64, 0}},
          {16, {127, 85, 0}}, {17, {127, 106, 0}}, {19, {106, 127, 0}}, {20, {85, 127, 0}}, {21, {64, 127, 0}},
          {22, {42, 127, 0}}, {26, {127, 42, 0}}, {27, {127, 64, 0}}, {28, {127, 85, 0}}, {29, {127, 106, 0}},
          {30, {127, 127, 0}}, {31, {106, 127, 0}}, {32, {85, 127, 0}}, {33, {64, 127, 0}}, {34, {42, 127, 0}}}},
        {"wirra108 meter at 16 lights LEDs 0..2", fan_family::wirra108, 1, 16,
         {{0, {40, 0, 0}}, {1, {40, 6, 0}}, {2, {40, 13, 0}}, {13, {40, 6, 0}}, {14, {40, 13, 0}},
          {25, {40, 6, 0}}, {26, {40, 13, 0}}}},
        {"vendrik meter at 10 lights LEDs 0..5, no repeat", fan_family::vendrik, 1, 10,
         {{0, {25, 0, 0}}, {1, {25, 4, 0}}, {2, {25, 8, 0}}, {3, {25, 12, 0}}, {4, {25, 17, 0}},
          {5, {25, 21, 0}}}},
        {"wirra108 pair at 50 lights LEDs 0 and 6 over the grey ring", fan_family::wirra108, 2, 50,
         {{0, {255, 255, 255}}, {1, grey25}, {2, grey25}, {3, grey25}, {4, grey25}, {5, grey25},
          {6, {255, 255, 255}}, {7, {21, 21, 21}}, {8, {17, 17, 17}}, {9, {12, 12, 12}}, {10, {8, 8, 8}},
          {11, {4, 4, 4}}, {13, grey25}, {17, grey25}, {18, {255, 255, 255}}, {19, {21, 21, 21}},
          {14, grey25}, {15, grey25}, {16, grey25}, {20, {17, 17, 17}}, {21, {12, 12, 12}}, {22, {8, 8, 8}},
          {23, {4, 4, 4}}, {25, grey25}, {26, grey25}, {27, grey25}, {28, grey25}, {29, grey25},
          {30, {255, 255, 255}}, {31, {21, 21, 21}}, {32, {17, 17, 17}}, {33, {12, 12, 12}}, {34, {8, 8, 8}},
          {35, {4, 4, 4}}}},
        {"vendrik pair at 50: LED 25 (dark entry) and LED 7", fan_family::vendrik, 2, 50,
         {{0, grey25}, {1, grey25}, {2, grey25}, {3, grey25}, {4, grey25}, {5, grey25}, {6, grey25},
          {7, {213, 213, 213}}, {8, {17, 17, 17}}, {9, {12, 12, 12}}, {10, {8, 8, 8}}, {11, {4, 4, 4}}}},
        {"type 3 is no multi-fan type: the frame is cleared", fan_family::wirra108, 3, 50, {}},
        {"unknown type clears the frame", fan_family::vendrik, 9, 50, {}},
        {"negative level lights nothing out of range", fan_family::vendrik, 1, -40, {}},
    };
    for (const MultiCase &c : cases) {
        SCOPED_TRACE(c.name);
        const uint16_t productId = c.family == fan_family::wirra108 ? kMelko0 : kVendrik0;
        FakeHidTransport fake;
        FanControllers controllers(fake);
        fake.addDevice(productId);
        // wirra108 is opened without fan_init here, and that has to be enough for music frames to
        // go out.
        ASSERT_TRUE(controllers.fan_open(c.family, 0));
        fake.clearCalls();
        controllers.fan_load_music_template(c.family, {fan_port_code(0, 1)});
        controllers.fan_send_music(c.family, {fan_port_code(0, 1)}, c.type, c.level);

        const auto writes = fake.writes(productId);
        ASSERT_EQ(writes.size(), 2);
        // Joins the 19 slots of each report into one run, so LED 19 is slot 0 of the second
        // report. The split falls inside the second fan, LEDs 12..23, hence the comparison by LED
        // and not by report.
        std::array<Rgb, 38> leds{};
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(fantest::dataByte(writes.at(j), 2), 2);
            EXPECT_EQ(fantest::dataByte(writes.at(j), 4), 3);
            EXPECT_EQ(fantest::dataByte(writes.at(j), 5), j + 1);
            for (int k = 0; k < 19; ++k)
                leds[std::size_t(19 * j + k)] = grbAt(writes.at(j), 7 + 3 * k);
        }
        std::array<Rgb, 36> expected{};
        for (const auto &[led, rgb] : c.leds)
            expected[std::size_t(led)] = rgb;
        for (int n = 0; n < 36; ++n)
            EXPECT_EQ(leds[std::size_t(n)], expected[std::size_t(n)]) << "LED " << n;
        // Checked for every case, the cleared frames included: clearing covers LEDs 0..35 and
        // leaves these two slots red.
        EXPECT_EQ(leds[36], (Rgb{255, 0, 0})) << "carried-over entry";
        EXPECT_EQ(leds[37], (Rgb{255, 0, 0})) << "carried-over entry";
    }
}

} // namespace
