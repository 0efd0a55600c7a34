// The Calder headset: its back-end's calls into the headset library, the
// frame's two I2C blocks, and the command object sending them.
#include "fake_calder_headset_library.h"

#include "lighting/commands/light_control_cmd_CalderHeadSet.h"
#include "transport/usb_drive_write_CalderHeadSet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using kv::test::CalderHeadsetCalls;
using kv::test::FakeCalderHeadsetLibrary;

namespace {

// Takes ints so that values above 0x7F, such as 0x95, can be listed without a narrowing error; the
// cast keeps the low eight bits.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray out;
    for (int b : list)
        out.append(static_cast<char>(b));
    return out;
}

// The frame is a flat list of ints, three per LED. A count below the default gives a frame that
// ends early, which the block builder must cope with.
kv::commands::FrameSnapshot allLeds(int r, int g, int b, int count = kv::commands::kCalderHeadSetLeds)
{
    kv::commands::FrameSnapshot f;
    for (int i = 0; i < count; ++i)
        f.rgb.insert(f.rgb.end(), {r, g, b});
    return f;
}

} // namespace

TEST(CalderHeadsetBackEnd, InitialisationOpensReadsAndSetsTheProcessor)
{
    auto record = std::make_shared<CalderHeadsetCalls>();
    // The back-end owns the fake, but the record is shared, so the test can still read the calls
    // after the fake has been moved away.
    usb_drive_write_CalderHeadSet backEnd(std::make_unique<FakeCalderHeadsetLibrary>(record));
    backEnd.init_CalderHeadSetDLL();
    EXPECT_TRUE(backEnd.loaded());
    // The list comparison also fixes the order: open, read, then write. The last number of a write
    // is its data length, here the two bytes checked below.
    EXPECT_EQ(record->calls, (QStringList{"open 264a 5008", "read 5a 1800c192 2 3", "write 84 4 ff40 2"}));
    ASSERT_EQ(record->bursts.size(), 1);
    EXPECT_EQ(record->bursts[0], bytes({0x00, 0x95}));

    // A headset the library does not find: only the open; bursts still go to the library.
    auto missing = std::make_shared<CalderHeadsetCalls>();
    usb_drive_write_CalderHeadSet lost(std::make_unique<FakeCalderHeadsetLibrary>(missing, 0));
    lost.init_CalderHeadSetDLL();
    EXPECT_EQ(missing->calls, QStringList{"open 264a 5008"});
    const unsigned char block[64] = {0x00, 0x00, 0xFF, 0x40};
    lost.write_cmd(block);
    // The open and this one write: a failed open does not stop later bursts.
    EXPECT_EQ(missing->calls.size(), 2);
}

TEST(CalderHeadsetBackEnd, ABlockIsOneBurstAtItsBigEndianAddressAndShortOrMissingWritesNothing)
{
    auto record = std::make_shared<CalderHeadsetCalls>();
    usb_drive_write_CalderHeadSet backEnd(std::make_unique<FakeCalderHeadsetLibrary>(record));
    backEnd.init_CalderHeadSetDLL();
    // Initialisation has already logged three calls and one burst; clearing both leaves just the
    // block's own write to check.
    record->calls.clear();
    record->bursts.clear();

    unsigned char block[64] = {0x00, 0x00, 0xFF, 0x40};
    // Each data byte holds its own index, so a copy that started at the wrong offset or stopped
    // early would show up in the comparison.
    for (int i = 4; i < 64; ++i)
        block[i] = static_cast<unsigned char>(i);
    // The first four bytes are the address and are not sent as data: 64 - 4 = 60. The address 00
    // 00 FF 40 is logged as ff40, without its leading zeros.
    EXPECT_EQ(backEnd.write_cmd(block), 60);
    EXPECT_EQ(record->calls, QStringList{"write 84 4 ff40 60"});
    ASSERT_EQ(record->bursts.size(), 1);
    EXPECT_EQ(record->bursts[0], QByteArray(reinterpret_cast<const char *>(block) + 4, 60));

    // A burst shorter than its address is refused, not sent with a negative length.
    EXPECT_EQ(backEnd.I2CBurstWrite(3, block), 0);
    EXPECT_EQ(record->calls.size(), 1);

    // Without the library: nothing is written and nothing breaks.
    usb_drive_write_CalderHeadSet absent;
    absent.init_CalderHeadSetDLL();
    EXPECT_FALSE(absent.loaded());
    EXPECT_EQ(absent.write_cmd(block), 0);
    // Six bytes would be long enough to hold an address and two data bytes, so this 0 comes from
    // the absent library and not from the length check.
    EXPECT_EQ(absent.I2CBurstWrite(6, block), 0);
}

TEST(CalderHeadsetFrame, TwoBlocksCarryTheHeaderTheSixteenEntriesAndTheChecksum)
{
    const auto blocks = kv::commands::calderHeadSetBlocks(allLeds(1, 2, 3));
    const auto &b1 = blocks[0];
    // Seven header bytes come first, so the LED entries start at offset 7 and do not line up with
    // the start of a four-byte group.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b1.data()), 7), bytes({0xF4, 0xA1, 0xC1, 0x01, 0x00, 0x14, 0x50}));
    for (int i = 0; i < 14; ++i) {
        // An entry is four bytes: a number counted from 1, then red, green and blue. The last
        // whole entry here, i = 13, takes bytes 59 to 62.
        EXPECT_EQ(b1[7 + 4 * i], i + 1) << i;
        EXPECT_EQ(b1[8 + 4 * i], 1);
        EXPECT_EQ(b1[9 + 4 * i], 2);
        EXPECT_EQ(b1[10 + 4 * i], 3);
    }
    // One byte is left, and it takes the number of the fifteenth entry. Its colour opens the
    // second block, so the two blocks must be built as one run of bytes.
    EXPECT_EQ(b1[63], 0x0F);
    const auto &b2 = blocks[1];
    // Bytes 0 to 2 finish entry 15, bytes 3 to 6 are entry 16, and byte 7 is the checksum. It
    // equals the low byte of the sum of everything before it: header 699, numbers 1 to 16 make
    // 136, colours 16 * 6 = 96, total 931 = 0x3A3, so 0xA3.
    EXPECT_EQ(QByteArray(reinterpret_cast<const char *>(b2.data()), 8),
              bytes({0x01, 0x02, 0x03, 0x10, 0x01, 0x02, 0x03, 0xA3}));
    for (int i = 8; i < 64; ++i)
        EXPECT_EQ(b2[i], 0) << i;

    // Colours go as their low bytes, and a short frame reads 0 past its end.
    const auto wide = kv::commands::calderHeadSetBlocks(allLeds(0x1FF, 0, 0, 15));
    EXPECT_EQ(wide[0][8], 0xFF);
    // With 15 LEDs the sixteenth is past the end of the frame. Its red byte would be 0xFF if the
    // last colour were repeated.
    EXPECT_EQ(wide[1][4], 0);
}

TEST(CalderHeadsetCommand, AFrameGoesOutAsTwoBurstsAndIndicesPastSixteenAreIgnored)
{
    auto record = std::make_shared<CalderHeadsetCalls>();
    light_control_cmd_CalderHeadSet cmd(std::make_unique<FakeCalderHeadsetLibrary>(record));
    cmd.test_init();
    record->calls.clear();
    record->bursts.clear();

    cmd.set_full_color(1, 2, 3);
    // 16 is the first index past the end, since the valid ones run from 0 to 15. The size check
    // shows that the frame did not grow, and the red check that no LED took the 9.
    cmd.cmd_change_signle_color_function(16, 9, 9, 9);
    cmd.cmd_change_signle_color_function(-1, 9, 9, 9);
    cmd.cmd_change_signle_color_function(24, 9, 9, 9);
    const auto frame = cmd.frame_snapshot();
    ASSERT_EQ(frame.size(), 16);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(frame.red(i), 1) << i;

    cmd.send_cmd_to_keyboard();
    // Work the send left in the event queue has to run before the record is read.
    QCoreApplication::processEvents();
    // The back-end takes the first four bytes of either block as the address. In the second block
    // these are the colour of LED 15 and the number 16, 01 02 03 10, logged as 1020310.
    EXPECT_EQ(record->calls, (QStringList{"write 84 4 f4a1c101 60", "write 84 4 1020310 60"}));
    ASSERT_EQ(record->bursts.size(), 2);
    const auto blocks = kv::commands::calderHeadSetBlocks(allLeds(1, 2, 3));
    EXPECT_EQ(record->bursts[0], QByteArray(reinterpret_cast<const char *>(blocks[0].data()) + 4, 60));
    EXPECT_EQ(record->bursts[1], QByteArray(reinterpret_cast<const char *>(blocks[1].data()) + 4, 60));
}

TEST(CalderHeadsetCommand, WithoutTheLibraryNothingIsSent)
{
    light_control_cmd_CalderHeadSet cmd;
    cmd.test_init();
    cmd.set_full_color(1, 2, 3);
    cmd.send_cmd_to_keyboard();
    QCoreApplication::processEvents();
    // The object still has a back-end to ask when no library was given; it just reports itself as
    // not loaded.
    EXPECT_FALSE(cmd.back_end()->loaded());
}
