// The device I/O object and the exports' device functions on a simulated device.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "devicelib/ifvantyx/cickd.h"
#include "devicelib/ifvantyx/vantyxcontrol.h"
#include "fakevantyxport.h"

using namespace ifvantyx;
using namespace ifvantyx::test;

namespace {

const std::wstring kControl = L"/dev/hidraw-control";
const std::wstring kLed = L"/dev/hidraw-led";

// Widens bytes to int so reports compare directly with lists of plain numbers and print as numbers
// on failure.
std::vector<int> ints(const std::vector<std::uint8_t> &v) { return std::vector<int>(v.begin(), v.end()); }

class VantyxDeviceIo : public ::testing::Test
{
protected:
    void SetUp() override
    {
        port = std::make_shared<FakeVantyxPort>();
        // Points into the port's own map, so tests can change the device's memory and behaviour
        // between calls. It dangles once kControl is removed.
        device = &port->addControlPath(kControl);
        port->addSinkPath(kLed);
        io = std::make_unique<CIcKD>(port, pauses.function());
        io->reset(CIcKD::kKeyboardReportId);
        io->setControlPath(kControl);
    }

    // The command reports (C4) sent to the control path.
    std::vector<std::vector<int>> commands() const
    {
        std::vector<std::vector<int>> out;
        for (const SentReport &r : port->sentTo(kControl)) {
            // Byte 1 tells the report kinds apart: DF asks for a memory read and DE writes memory,
            // so those are skipped and only C4 commands remain.
            if (r.bytes[1] == 0xC4)
                out.push_back(ints(r.bytes));
        }
        return out;
    }

    void addLedInterface(const std::wstring &path, std::uint16_t vid, std::uint16_t pid)
    {
        // This only lists the interface for findLedInterfaces. Frames can be delivered to it only
        // if the path is also a sink, as SetUp makes kLed.
        VantyxHidInterface hid;
        hid.path = path;
        hid.vendorId = vid;
        hid.productId = pid;
        hid.usagePage = 0x08;
        hid.usage = 0x4B;
        port->addInterface(hid);
    }

    std::shared_ptr<FakeVantyxPort> port;
    FakeVantyxPort::Device *device = nullptr;
    // Declared before io so that it is destroyed after it: the pause function given to io points
    // back to this object.
    RecordedPauses pauses;
    std::unique_ptr<CIcKD> io;
};

} // namespace

TEST_F(VantyxDeviceIo, MemoryBytesRoundTripWithWaitingReplies)
{
    device->memory[0x1013] = 0x42;
    // Each busy reply uses up one getFeature call, so the read must keep polling: 3 + 1 gives the
    // 4 reads expected below. The request carries the address low byte first, 0x1013 as 0x13,
    // 0x10.
    device->busyReplies = 3;
    int value = 0;
    ASSERT_EQ(io->readByte(0x1013, &value), 1);
    EXPECT_EQ(value, 0x42);
    EXPECT_EQ(port->reads(), 4) << "three busy replies, then the answer";
    EXPECT_EQ(ints(port->sentTo(kControl).at(0).bytes),
              (std::vector<int>{0x0C, 0xDF, 0x13, 0x10, 0, 0, 0, 0, 0}));

    port->clear();
    ASSERT_EQ(io->writeByte(0x1018, 0x1FF), 1);
    EXPECT_EQ(device->memory[0x1018], 0xFF) << "the value is sent as one byte";
    EXPECT_EQ(ints(port->sentTo(kControl).at(0).bytes),
              (std::vector<int>{0x0C, 0xDE, 0x18, 0x10, 0xFF, 0, 0, 0, 0}));
}

TEST_F(VantyxDeviceIo, ByteWritesFromTheFixedAreaAreRefusedWithoutAReport)
{
    // The first two addresses are the bottom of the refused area and one inside it. The other two
    // show that setting bit 0x8000 does not get round the limit: 0x8000 | 0x2800 is still judged
    // as 0x2800.
    for (int address : {0x2800, 0x2FFF, 0x8000 | 0x2800, 0xFFFF}) {
        EXPECT_EQ(io->writeByte(address, 1), 0) << std::hex << address;
    }
    EXPECT_TRUE(port->sent().empty());

    // 0x27FF is the last address accepted. The flag bit is ignored for the limit but kept in the
    // report: 0x8000 | 0x27FF is 0xA7FF, sent as 0xFF, 0xA7.
    ASSERT_EQ(io->writeByte(0x8000 | 0x27FF, 7), 1);
    const std::vector<int> sent = ints(port->sent().at(0).bytes);
    EXPECT_EQ(sent[2], 0xFF);
    EXPECT_EQ(sent[3], 0xA7);
}

TEST_F(VantyxDeviceIo, DoubleWordsRoundTrip)
{
    const std::uint8_t data[4] = {0xDE, 0xAD, 0xBE, 0xEF};
    ASSERT_EQ(io->writeDoubleWord(0x8000, data), 1);
    std::uint8_t out[4] = {};
    ASSERT_EQ(io->readDoubleWord(0x8000, out), 1);
    EXPECT_TRUE(std::equal(data, data + 4, out));
    // The 20 ms belongs to the write and the 50 ms to the read. The longer settling time is tied
    // to address 0x8000 exactly, as the next read at 0x8001 pauses for only 10 ms.
    EXPECT_EQ(pauses.pauses, (std::vector<int>{20, 50})) << "0x8000 reads settle for 50 ms";

    pauses.pauses.clear();
    ASSERT_EQ(io->readDoubleWord(0x8001, out), 1);
    EXPECT_EQ(pauses.pauses, (std::vector<int>{10}));
}

TEST_F(VantyxDeviceIo, SilentDeviceCostsTenAttemptsThenFails)
{
    // More busy replies than any operation will wait for. Each attempt sends the request once and
    // polls ten times, so ten attempts make 10 sends and 10 x 10 = 100 reads. The 200 polls of the
    // first two operations still leave enough busy replies for the third.
    device->busyReplies = 1000;
    int value = -5;
    EXPECT_EQ(io->readByte(25, &value), 0);
    EXPECT_EQ(value, -5) << "a failed read leaves the value alone";
    EXPECT_EQ(port->sentTo(kControl).size(), 10u);
    EXPECT_EQ(port->reads(), 100);

    port->clear();
    EXPECT_EQ(io->writeByte(25, 1), 0);
    EXPECT_EQ(port->sentTo(kControl).size(), 10u);
    EXPECT_EQ(port->reads(), 100);

    port->clear();
    const std::uint8_t data[4] = {};
    EXPECT_EQ(io->writeDoubleWord(4, data), 0);
    EXPECT_EQ(port->reads(), 100);
}

TEST_F(VantyxDeviceIo, VanishedDeviceFailsEveryOperation)
{
    // From here the port answers OpenFailed for the path, and the device pointer must not be used.
    // Profile reading reports failure as -1 because 0 is a valid profile; the other calls return
    // 0.
    port->removePath(kControl);
    int value = 0;
    std::uint8_t dword[4] = {};
    EXPECT_EQ(io->readByte(25, &value), 0);
    EXPECT_EQ(io->writeByte(25, 1), 0);
    EXPECT_EQ(io->readDoubleWord(0, dword), 0);
    EXPECT_EQ(io->writeDoubleWord(0, dword), 0);
    EXPECT_EQ(io->command(0x01), 0);
    EXPECT_EQ(getCurrentProfile(*io), -1);

    io->setControlPath(L"");
    EXPECT_EQ(io->command(0x01), 0);
}

TEST_F(VantyxDeviceIo, CommandIsRetriedUntilTheDeviceTakesIt)
{
    ASSERT_EQ(io->command(0x01), 1);
    EXPECT_EQ(commands().size(), 1u);
    EXPECT_EQ(pauses.pauses, (std::vector<int>{120}));

    port->clear();
    pauses.pauses.clear();
    device->refuseSets = true;
    EXPECT_EQ(io->command(0x01), 0);
    EXPECT_EQ(commands().size(), 10u);
    // Ten attempts with two pauses each, one for the send and one for the refusal, make 20. The
    // accepted command above paused only once.
    EXPECT_EQ(pauses.pauses.size(), 20u) << "a refused report and each send pause 120 ms";
}

TEST_F(VantyxDeviceIo, CurrentProfileNeedsAOneProfileDevice)
{
    struct Case
    {
        int byte;
        // Only 0x10 gives a profile: high nibble 1 and low nibble 0. A different high nibble
        // (0x00, 0x20, 0xF0, 0x01) or a nonzero low nibble (0x11) gives -1.
        int profile;
    } cases[] = {{0x10, 0}, {0x00, -1}, {0x20, -1}, {0x11, -1}, {0xF0, -1}, {0x01, -1}};
    for (const Case &c : cases) {
        device->memory[25] = static_cast<std::uint8_t>(c.byte);
        EXPECT_EQ(getCurrentProfile(*io), c.profile) << std::hex << c.byte;
    }
}

TEST_F(VantyxDeviceIo, SetCurrentProfile)
{
    device->memory[25] = 0x13;
    EXPECT_EQ(setCurrentProfile(*io, 1, 0), 0);
    EXPECT_TRUE(port->sent().empty()) << "profile 1 is refused before any report";

    // Address 25 holds 0x13, and only the low nibble is replaced, giving 0x10; command 0x07
    // follows. The old low nibble 3 does not block the change, although getCurrentProfile would
    // return -1 for such a byte. A high nibble of 2, tried below, does block it before any
    // command.
    ASSERT_EQ(setCurrentProfile(*io, 0, 1), 1);
    EXPECT_EQ(device->memory[25], 0x10);
    EXPECT_EQ(commands(), (std::vector<std::vector<int>>{{0x0C, 0xC4, 0x07, 0, 0, 0, 0, 0, 0}}));

    device->memory[25] = 0x20;
    port->clear();
    EXPECT_EQ(setCurrentProfile(*io, 0, 1), 0);
    EXPECT_TRUE(commands().empty());
}

TEST_F(VantyxDeviceIo, BrightnessOfAllZones)
{
    device->memory[25] = 0x10;
    io->setDeviceType(0x6801);
    // Zone 3 addresses all three zones, hence one command each for offsets 13, 18 and 20. Level 10
    // scales to 10 x 255 / 10 = 255. The last argument decides whether the value is also written
    // to device memory.
    ASSERT_EQ(ledBrightness(*io, 3, 10, 0), 1);
    EXPECT_EQ(commands(), (std::vector<std::vector<int>>{{0x0C, 0xC4, 0x0F, 0x00, 13, 255, 0, 0, 0},
                                                        {0x0C, 0xC4, 0x0F, 0x00, 18, 255, 0, 0, 0},
                                                        {0x0C, 0xC4, 0x0F, 0x00, 20, 255, 0, 0, 0}}));
    EXPECT_EQ(device->memory[0x1000 + 13], 0) << "not persisted";

    port->clear();
    // Zone 1 alone is offset 18. With persisting on, the value goes to 0x1000 + 18 for this type,
    // and integer division turns 127.5 into 127.
    ASSERT_EQ(ledBrightness(*io, 1, 5, 1), 1);
    EXPECT_EQ(device->memory[0x1000 + 18], 127) << "5 x 255 / 10, at the LED setting base";
    EXPECT_EQ(commands().size(), 1u);
}

TEST_F(VantyxDeviceIo, MethodPersistsAtTheTypesBase)
{
    device->memory[25] = 0x10;
    io->setDeviceType(0x4401);
    // The command carries the bare offset 26 whatever the type; only the persisted copy is placed
    // relative to the type's base, which here makes it address 26 itself.
    ASSERT_EQ(ledMethod(*io, 2, 2, 1), 1);
    EXPECT_EQ(device->memory[26], 2) << "base 0 on the small types";
    EXPECT_EQ(commands(), (std::vector<std::vector<int>>{{0x0C, 0xC4, 0x0F, 0x00, 26, 2, 0, 0, 0}}));
}

TEST_F(VantyxDeviceIo, LedSettingsRefuseBadArgumentsAndOtherProfiles)
{
    // A valid profile byte, so the refusals below can only come from the arguments. The calls run
    // while the table is being initialised, and the empty record afterwards shows that arguments
    // are checked before the profile is even read.
    device->memory[25] = 0x10;
    struct Case
    {
        const char *name;
        int result;
    } cases[] = {
        {"zone 4", ledMethod(*io, 4, 0, 0)},       {"zone -1", ledMethod(*io, -1, 0, 0)},
        {"method 3", ledMethod(*io, 0, 3, 0)},     {"method -1", ledMethod(*io, 0, -1, 0)},
        {"level 11", ledBrightness(*io, 0, 11, 0)}, {"level -1", ledBrightness(*io, 0, -1, 0)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.result, 0) << c.name;
    EXPECT_TRUE(port->sent().empty());

    // Now the arguments are good and the profile byte is not. Reading it costs reports, so only
    // the absence of commands is checked.
    device->memory[25] = 0x21;
    EXPECT_EQ(ledMethod(*io, 0, 1, 0), 0);
    EXPECT_TRUE(commands().empty());
}

TEST_F(VantyxDeviceIo, TurnOnUsesTheTypesCodesAndLedRange)
{
    // Type 0x5501 accepts LEDs up to 11 and 0x4701 up to 1, while 255 means all LEDs and switches
    // to another code. In those rows the byte after the code is 1 when a colour part is nonzero
    // and 0 for black, as the 0x6901 row shows. An unknown type sends nothing.
    struct Case
    {
        int type;
        int led;
        int r, g, b;
        int result;
        std::vector<int> command; // empty: nothing sent
    } cases[] = {
        {0x5501, 3, 1, 2, 3, 1, {0x0C, 0xC4, 0x03, 0x07, 3, 1, 2, 3, 0}},
        {0x5501, 11, 1, 2, 3, 1, {0x0C, 0xC4, 0x03, 0x07, 11, 1, 2, 3, 0}},
        {0x5501, 12, 1, 2, 3, 0, {}},
        {0x5501, 255, 9, 8, 7, 1, {0x0C, 0xC4, 0x03, 0x06, 1, 9, 8, 7, 0}},
        {0x6901, 255, 0, 0, 0, 1, {0x0C, 0xC4, 0x03, 0x06, 0, 0, 0, 0, 0}},
        {0x6802, 0, 255, 0, 0, 1, {0x0C, 0xC4, 0x03, 0x01, 0, 255, 0, 0, 0}},
        {0x6802, 255, 0, 0, 1, 1, {0x0C, 0xC4, 0x03, 0x03, 1, 0, 0, 1, 0}},
        {0x4701, 1, 4, 5, 6, 1, {0x0C, 0xC4, 0x03, 0x01, 1, 4, 5, 6, 0}},
        {0x4701, 2, 4, 5, 6, 0, {}},
        {0x4401, -1, 4, 5, 6, 0, {}},
        {0x1234, 0, 4, 5, 6, 0, {}},
    };
    for (const Case &c : cases) {
        port->clear();
        io->setDeviceType(c.type);
        EXPECT_EQ(ledTurnOn(*io, c.led, c.r, c.g, c.b), c.result) << std::hex << c.type << " " << c.led;
        const auto sent = commands();
        if (c.command.empty())
            EXPECT_TRUE(sent.empty());
        else
            EXPECT_EQ(sent, (std::vector<std::vector<int>>{c.command}));
    }
}

TEST_F(VantyxDeviceIo, HostControlModeAndSpeeds)
{
    io->setDeviceType(0x6901);
    // Any nonzero mode is sent as 1, here 7. The code before it depends on the type: 5 for 0x6901
    // and 4 for 0x4401.
    ASSERT_EQ(ledEnterControlMode(*io, 7), 1);
    io->setDeviceType(0x4401);
    ASSERT_EQ(ledEnterControlMode(*io, 0), 1);
    EXPECT_EQ(commands(), (std::vector<std::vector<int>>{{0x0C, 0xC4, 0x03, 5, 1, 0, 0, 0, 0},
                                                        {0x0C, 0xC4, 0x03, 4, 0, 0, 0, 0, 0}}));

    port->clear();
    for (int type : {0x5501, 0x6901, 0x4401, 0x4701}) {
        io->setDeviceType(type);
        EXPECT_EQ(ledSpeed(*io, 10), 0) << std::hex << type;
        EXPECT_EQ(ledRainbowSpeed(*io, 10), 0) << std::hex << type;
    }
    io->setDeviceType(0x6803);
    // This type supports speeds, so 0 and 256 are refused for their value: the accepted range lies
    // within 1 to 255.
    EXPECT_EQ(ledSpeed(*io, 0), 0);
    EXPECT_EQ(ledSpeed(*io, 256), 0);
    EXPECT_TRUE(port->sent().empty());

    ASSERT_EQ(ledSpeed(*io, 200), 1);
    EXPECT_EQ(device->memory[0x112], 200);
    // The value is stored at 0x3AB, but the command carries 0x02AB, low byte first, which is 0x100
    // less. ledSpeed instead stores its value and sends the bare command 0x00.
    ASSERT_EQ(ledRainbowSpeed(*io, 9), 1);
    EXPECT_EQ(device->memory[0x3AB], 9);
    EXPECT_EQ(commands(), (std::vector<std::vector<int>>{{0x0C, 0xC4, 0x00, 0, 0, 0, 0, 0, 0},
                                                        {0x0C, 0xC4, 0x0F, 0x00, 0xAB, 0x02, 9, 0, 0}}));
}

TEST_F(VantyxDeviceIo, LedInterfacesOfOneDevice)
{
    addLedInterface(L"/dev/a", 0x264A, 0x1111);
    addLedInterface(L"/dev/b", 0x264A, 0x2222);
    VantyxHidInterface other;
    other.path = L"/dev/c";
    other.vendorId = 0x264A;
    other.productId = 0x2222;
    other.usagePage = 0x01;
    other.usage = 0x02;
    port->addInterface(other);
    addLedInterface(L"/dev/d", 0x264A, 0x2222);

    // A selection left from earlier must not survive a new search, so it is set to 5 here and
    // expected back at 0. Of the four interfaces, a has another product id and c another usage,
    // leaving b and d in listing order.
    io->setLedSelection(5);
    ASSERT_EQ(io->findLedInterfaces(0x264A, 0x2222), 1);
    EXPECT_EQ(io->ledCount(), 2);
    EXPECT_EQ(io->ledSelection(), 0);
    EXPECT_EQ(io->ledPath(0), L"/dev/b");
    EXPECT_EQ(io->ledPath(1), L"/dev/d");
    EXPECT_EQ(io->ledPath(2), L"");
    EXPECT_EQ(io->vendorId(), 0x264A);
    EXPECT_EQ(io->productId(), 0x2222);

    EXPECT_EQ(io->findLedInterfaces(0x264A, 0x3333), 0);
    EXPECT_EQ(io->ledCount(), 0);
    EXPECT_EQ(io->productId(), 0x2222) << "ids stay when nothing is found";
}

TEST_F(VantyxDeviceIo, LedFrameGoesToTheSelectedLedInterface)
{
    addLedInterface(kLed, 0x264A, 0x1111);
    ASSERT_EQ(io->findLedInterfaces(0x264A, 0x1111), 1);

    io->setDeviceType(0x6901);
    std::vector<std::uint8_t> thirty(30, 0x11);
    // Thirty data bytes are too many for this type, and the frame is refused before anything is
    // sent. Type 0x5501 takes the same length in the slow-frame test.
    EXPECT_EQ(ledFrame(*io, thirty.data(), 30), 0);
    EXPECT_TRUE(port->sent().empty());

    io->setDeviceType(0x5501);
    std::vector<std::uint8_t> ten(10, 0x11);
    ASSERT_EQ(ledFrame(*io, ten.data(), 10), 1);
    const auto frames = port->sentTo(kLed);
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].bytes.size(), 35u);
    // Byte 3 is a checksum that brings the data sum to zero modulo 256: ten times 0x11 is 0xAA, so
    // it holds 0x56. The frame stays 35 bytes long however little data is given, and the padding
    // adds nothing to the sum.
    EXPECT_EQ(frames[0].bytes[3], (0x100 - 0xAA) & 0xFF);

    port->setRefuseSinkReports(true);
    EXPECT_EQ(ledFrame(*io, ten.data(), 10), 0) << "a refused frame is reported as such";
}

TEST_F(VantyxDeviceIo, LedFrameWithoutLedInterfaceSendsNothing)
{
    std::vector<std::uint8_t> data(6, 1);
    io->setDeviceType(0x4401);
    // kLed is a working sink, but without a findLedInterfaces call no LED path is selected, so the
    // frame has nowhere to go.
    EXPECT_EQ(ledFrame(*io, data.data(), 6), 0);
    EXPECT_TRUE(port->sent().empty());
}

TEST_F(VantyxDeviceIo, SlowFrameTimesOutAndTheSenderKeepsItsOwnCopy)
{
    addLedInterface(kLed, 0x264A, 0x1111);
    ASSERT_EQ(io->findLedInterfaces(0x264A, 0x1111), 1);
    io->setDeviceType(0x5501);
    // Longer than the 1700 ms allowed for the caller, so the frame cannot be recorded before
    // ledFrame has given up.
    port->setSendDelay(std::chrono::milliseconds(1800));
    {
        std::vector<std::uint8_t> data(30, 0x5A);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(ledFrame(*io, data.data(), 30), 0);
        const auto waited = std::chrono::steady_clock::now() - start;
        EXPECT_GE(waited, std::chrono::milliseconds(1000));
        EXPECT_LT(waited, std::chrono::milliseconds(1700)) << "the caller stops waiting";
        // The port copies the bytes only after its delay, so a sender still pointing at this
        // buffer would record zeros.
        std::fill(data.begin(), data.end(), 0); // the caller's buffer is gone or reused
    }
    io.reset(); // and so is the device I/O object
    std::vector<SentReport> frames;
    // Polls for up to about 3 seconds, well beyond what remains of the delay, and stops as soon as
    // the frame appears.
    for (int i = 0; i < 300 && frames.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frames = port->sentTo(kLed);
    }
    ASSERT_EQ(frames.size(), 1u) << "the sender finished on its own";
    // Bytes 4 and 33 are the first and last of the 30 data bytes, so both ends of the sender's
    // copy are checked.
    EXPECT_EQ(frames[0].bytes[4], 0x5A);
    EXPECT_EQ(frames[0].bytes[33], 0x5A);
}

TEST_F(VantyxDeviceIo, NewFeaturesAndReboot)
{
    ASSERT_EQ(activateNewFeatures(*io), 1);
    ASSERT_EQ(rebootDevice(*io), 1);
    EXPECT_EQ(commands(), (std::vector<std::vector<int>>{{0x0C, 0xC4, 0x00, 0, 0, 0, 0, 0, 0},
                                                        {0x0C, 0xC4, 0x01, 0, 0, 0, 0, 0, 0}}));
    // Each accepted command pauses 120 ms, and the extra 100 ms falls between the two commands.
    EXPECT_EQ(pauses.pauses, (std::vector<int>{120, 100, 120}));

    port->clear();
    device->refuseSets = true;
    EXPECT_EQ(activateNewFeatures(*io), 0);
    // command() already gives up after ten sends, and activateNewFeatures repeats the whole call
    // up to ten times, so a refusing device sees 10 x 10 reports.
    EXPECT_EQ(commands().size(), 100u) << "ten rounds of ten sends";
}
