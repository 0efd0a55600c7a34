// The power-supply ring over the HID seam and the 0x5003 headset over the USB seam.
#include "transport/fans/headset_5003.h"
#include "transport/fans/power_ring.h"

#include "fan_test_support.h"
#include "tests/support/hidfake/fake_hid_transport.h"
#include "tests/support/usbfake/fake_usb_transport.h"

#include <gtest/gtest.h>

using fantest::grbAt;
using fantest::report;
using fantest::reply;
using fantest::Rgb;
using kv::fans::Headset5003;
using kv::fans::PowerRing;
using kv::test::FakeHidTransport;
using kv::test::FakeUsbTransport;
using HidKind = FakeHidTransport::Kind;
using UsbKind = FakeUsbTransport::Kind;

namespace {

// Each test scripts a fake transport with devices, replies or failing results, drives PowerRing or
// Headset5003 through it, and compares the calls the fake recorded. Opening the ring is itself an
// exchange: an init report, then a model query, with replies taken in the order they were queued.
// Both devices send only once they are open. The headset tests gather their control transfers
// through the fixture's transfers(), and the last tests load the older device library to see how
// its absence shows.
constexpr uint16_t kRing = 0x2329;

QByteArray modelReply(const char *model)
{
    QByteArray bytes = reply({0x31, 0x3D});
    // The name overwrites as many zeros as it has characters, so the reply stays 64 bytes long and
    // the zeros left behind it end the name.
    bytes.replace(2, int(qstrlen(model)), model);
    return bytes;
}

TEST(PowerRing, ModelReplyDecidesSupport)
{
    struct Case {
        QByteArray reply;
        bool supported;
        const char *model;
    };
    // Dashes are dropped before the name is stored, so "VKA-1250-QS" becomes "VKA1250QS". The
    // whole name counts: VKE1250QL is supported while VKE1250QLX, one letter longer, is not. The
    // 11-byte reply is 2 echo bytes plus 9 characters, so no zero follows the name and the reply's
    // length must end it.
    const Case cases[] = {
        {modelReply("VKA-1250-QS"), true, "VKA1250QS"},
        {modelReply("NRO1000XN"), true, "NRO1000XN"},
        {modelReply("VKE-1250-QLX"), false, "VKE1250QLX"},
        {QByteArray("\x31\x3D" "VKE1250QL", 11), true, "VKE1250QL"},  // ends with the reply
        {QByteArray(), false, ""},                                    // no reply within the time-out
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.model);
        FakeHidTransport hid;
        hid.addDevice(kRing);
        hid.queueReply(kRing, reply({}));  // answer to the init report, dropped
        if (!c.reply.isEmpty())
            hid.queueReply(kRing, c.reply);
        PowerRing ring(hid);
        EXPECT_EQ(ring.open_power_ring(), c.supported);
        EXPECT_EQ(ring.model(), QString::fromLatin1(c.model));
        // Both reports go out in every case, even when the model query is never answered.
        EXPECT_EQ(hid.writes(kRing), (QVector<QByteArray>{report({0xFE, 0x31}), report({0x31, 0x3D})}));
        for (const auto &read : hid.callsOf(HidKind::Read)) {
            // Reads ask for 64 bytes, one less than the 65 written, because a reply carries no
            // report id.
            EXPECT_EQ(read.length, 64u);
            EXPECT_GT(read.timeoutMs, 0);
        }
    }
}

// The return value is the stored support flag, not the outcome of this opening, so a caller who
// needs to know whether the ring is there must ask isOpen().
TEST(PowerRing, AbsentRingOrFailedInitKeepsTheEarlierFlag)
{
    FakeHidTransport hid;
    PowerRing ring(hid);
    hid.addDevice(kRing);
    hid.queueReply(kRing, reply({}));
    hid.queueReply(kRing, modelReply("VKA1250QS"));
    ASSERT_TRUE(ring.open_power_ring());

    hid.removeDevice(kRing);
    EXPECT_TRUE(ring.open_power_ring()) << "the stored flag";
    EXPECT_FALSE(ring.isOpen());

    hid.addDevice(kRing);
    // With the init write failing, the model query is not sent, which leaves one write and the
    // flag from the first opening.
    hid.setWriteResult(kRing, -1);
    hid.clearCalls();
    EXPECT_TRUE(ring.open_power_ring());
    EXPECT_TRUE(ring.isOpen()) << "a ring whose init fails keeps its handle";
    EXPECT_EQ(hid.callsOf(HidKind::Write).size(), 1);
    EXPECT_EQ(hid.openHandles(kRing), 1) << "the earlier handle was closed";
}

TEST(PowerRing, FramesAreGreenRedBlueAndEachWaitsForOneReply)
{
    FakeHidTransport hid;
    PowerRing ring(hid);
    ring.send_power_ring_colour(1, 2, 3);
    EXPECT_TRUE(hid.calls().isEmpty()) << "nothing while the ring is not open";

    hid.addDevice(kRing);
    // No reply is queued, so no supported model is found, yet the frames below still go out:
    // sending depends on the open handle and not on the support flag.
    ring.open_power_ring();
    hid.clearCalls();

    // The channels cover 10 to 21, 30 to 41 and 50 to 61. No value occurs twice, so a swapped
    // channel or a shifted LED shows up.
    QVector<int> r, g, b;
    for (int k = 0; k < 12; ++k) {
        r << 10 + k;
        g << 30 + k;
        b << 50 + k;
    }
    ring.send_power_ring_frame(r, g, b);
    ring.send_power_ring_colour(7, 8, 9);
    ring.send_power_ring_frame({1}, {2}, {3});  // a short frame: the rest is dark

    const auto writes = hid.writes(kRing);
    ASSERT_EQ(writes.size(), 3);
    // One read follows each frame even though the fake has nothing to answer.
    EXPECT_EQ(hid.callsOf(HidKind::Read).size(), 3);
    const QByteArray &frame = writes.at(0);
    EXPECT_EQ(fantest::dataByte(frame, 0), 0x30);
    EXPECT_EQ(fantest::dataByte(frame, 1), 0x42);
    EXPECT_EQ(fantest::dataByte(frame, 2), 0x18);
    EXPECT_EQ(fantest::dataByte(frame, 3), 30) << "first colour's green";
    EXPECT_EQ(fantest::dataByte(frame, 4), 10) << "first colour's red";
    for (int k = 0; k < 12; ++k) {
        // Three header bytes come first, so LED k has its green at data byte 3 + 3k; the last LED,
        // k = 11, starts at 36.
        EXPECT_EQ(grbAt(frame, 3 + 3 * k), (Rgb{10 + k, 30 + k, 50 + k}));
        EXPECT_EQ(grbAt(writes.at(1), 3 + 3 * k), (Rgb{7, 8, 9}));
        EXPECT_EQ(grbAt(writes.at(2), 3 + 3 * k), (k == 0 ? Rgb{1, 2, 3} : Rgb{0, 0, 0}));
    }
}

TEST(PowerRing, MusicFramesFollowTheTwelveLedRules)
{
    FakeHidTransport hid;
    hid.addDevice(kRing);
    PowerRing ring(hid);
    ring.open_power_ring();
    hid.clearCalls();

    // Type 3 is dark at level 0 and at level 100 alike, but the dark frame is still sent.
    ring.send_power_ring_music(3, 0);
    ring.send_power_ring_music(3, 100);
    ring.send_power_ring_music(1, 7);
    const auto writes = hid.writes(kRing);
    ASSERT_EQ(writes.size(), 3);
    EXPECT_EQ(writes.at(0), report({0x30, 0x42, 0x18}));
    EXPECT_EQ(writes.at(1), report({0x30, 0x42, 0x18}));
    // In green, red, blue order this is LED 0 with red 17 and LED 1 with green 4 and red 25; the
    // other ten LEDs are dark.
    EXPECT_EQ(writes.at(2), report({0x30, 0x42, 0x18, 0, 17, 0, 4, 25, 0}));
}

class Headset : public ::testing::Test {
protected:
    // Checks the fields that are the same for every transfer and returns only the payloads. EXPECT
    // is used because gtest's ASSERT macros cannot be used in a function that returns a value.
    QVector<QByteArray> transfers() const
    {
        QVector<QByteArray> out;
        for (const auto &call : usb.callsOf(UsbKind::Control)) {
            EXPECT_EQ(call.requestType, 0x21);
            EXPECT_EQ(call.request, 0x09);
            EXPECT_EQ(call.value, 0x02FF);
            EXPECT_EQ(call.index, 3);
            EXPECT_EQ(call.number, 16);
            EXPECT_EQ(call.timeoutMs, 20u);
            out << call.data;
        }
        return out;
    }
    static QByteArray bytes16(std::initializer_list<int> bytes)
    {
        QByteArray out(16, '\0');
        int n = 0;
        for (int b : bytes)
            out[n++] = char(b);
        return out;
    }

    FakeUsbTransport usb;
};

TEST_F(Headset, OpensClaimsInterfaceThreeAndSendsInitColourAndApply)
{
    usb.addDevice(0x5003);
    Headset5003 headset(usb);
    ASSERT_TRUE(headset.open_headset_5003());
    ASSERT_EQ(usb.callsOf(UsbKind::Claim).size(), 1);
    EXPECT_EQ(usb.callsOf(UsbKind::Claim).front().number, 3);

    headset.init_headset_5003();
    headset.send_headset_5003_colour(10, 20, 30);
    // The first two transfers come from the init call, the last two from the colour call. The
    // colour 10, 20, 30 sits at bytes 4 to 6 as 0A 14 1E in red, green, blue order, unlike the
    // ring's green first.
    EXPECT_EQ(transfers(), (QVector<QByteArray>{bytes16({0xFF, 0x02}), bytes16({0xFF, 0x03, 0x00, 0x01}),
                                                bytes16({0xFF, 0x04, 0x00, 0x00, 0x0A, 0x14, 0x1E}),
                                                bytes16({0xFF, 0x01})}));

    ASSERT_TRUE(headset.open_headset_5003());
    EXPECT_EQ(usb.callsOf(UsbKind::Close).size(), 1) << "a second opening closes the first handle";
}

TEST_F(Headset, AbsentOrUnclaimableHeadsetSendsNothing)
{
    Headset5003 headset(usb);
    EXPECT_FALSE(headset.open_headset_5003());
    // Nothing clears the recorded calls, so the check at the end of the test covers this send too.
    headset.send_headset_5003_colour(1, 2, 3);

    usb.addDevice(0x5003);
    // Here the device opens but its interface cannot be claimed, so the opening must undo its
    // first half and close the handle.
    usb.setClaimResult(0x5003, LIBUSB_ERROR_BUSY);
    EXPECT_FALSE(headset.open_headset_5003());
    EXPECT_EQ(usb.callsOf(UsbKind::Close).size(), 1) << "the opened handle is not leaked";
    headset.init_headset_5003();
    headset.send_headset_5003_colour(1, 2, 3);
    EXPECT_TRUE(usb.callsOf(UsbKind::Control).isEmpty());
}

} // namespace

#include "transport/fans/vantyx_led_library.h"

namespace {

TEST(VantyxLedLibrary, MissingLibraryIsTheAbsentForm)
{
    // One name is a full path to nothing, the other a bare name left to the loader's search.
    for (const QString &file : {QStringLiteral("/nonexistent/libIfVantyx.so"), QStringLiteral("libIfVantyx.so")}) {
        auto library = kv::loadVantyxLedLibrary(file);
        // The absent form is a real object that answers 0, so callers need no null check.
        ASSERT_TRUE(library);
        const unsigned char rgb[3] = {1, 2, 3};
        EXPECT_EQ(library->activatingDevice(1), 0);
        EXPECT_EQ(library->ledCtrl(rgb, 3), 0);
        EXPECT_FALSE(library->available());
    }
}

#ifdef KV_IFVANTYX_LIBRARY
TEST(VantyxLedLibrary, BuiltLibraryLoadsAndAnswersWithoutADevice)
{
    auto library = kv::loadVantyxLedLibrary(QStringLiteral(KV_IFVANTYX_LIBRARY));
    ASSERT_TRUE(library->available());
    // A loaded library can answer 0 as well, so only available() tells it from the absent form.
    EXPECT_EQ(library->activatingDevice(1), 0) << "its device list has not been scanned";
}
#endif

} // namespace
