// Key events of the media, shortcut, mouse and game codes on keyboards and mice.
#include <gtest/gtest.h>

#include "function_key_recorder.h"
#include "keys/tables/key_table_devices.h"

namespace {

// Device types that answer with key packets, and below them those that answer with mouse codes and
// event lists.
constexpr int kKeyboards[] = {1, 5, 12};
constexpr int kMice[] = {6, 13, 14};

// Byte 2 of a packet counts the 4-byte events after the header. Code 302 has 4: E0 and 19 with 3C,
// then 19 and E0 with 5C, so the key that goes down first comes up last.
TEST(FunctionKeyCmd, KeyboardPacketsOfShortcuts)
{
    struct Case {
        int code;
        const char *packet;
    };
    const Case cases[] = {
        {302, "53 00 04 00 E0 3C 03 00 19 3C 03 00 19 5C 03 00 E0 5C 03 00"},
        {206, "53 00 06 00 E0 3C 03 00 E1 3C 03 00 29 3C 03 00 29 5C 03 00 E1 5C 03 00 E0 5C 03 00"},
        {210, "53 00 02 00 E3 3C 03 00 E3 5C 03 00"},
        {5, "53 00 02 00 F6 3C 03 00 F6 5C 03 00"},
        {6, "53 00 02 00 F5 3C 03 00 F5 5C 03 00"},
        {700, "53 00 02 00 88 3C 03 00 88 5C 03 00"},
    };
    for (int type : kKeyboards) {
        for (const Case &c : cases) {
            FunctionKeyRecorder rec(type);
            rec.cmd.function_key_windows_cmd(c.code);
            // Guards the index below; a failed ASSERT leaves the whole test, so the remaining
            // codes and types are not tried.
            ASSERT_EQ(rec.packets.size(), 1) << type << " " << c.code;
            EXPECT_EQ(rec.packets[0].toHex(' '), packet_of(c.packet).toHex(' ')) << type << " " << c.code;
            // Counts all three signals, so a mouse code sent beside the packet would fail here.
            EXPECT_EQ(rec.emissions(), 1);
        }
    }
}

TEST(FunctionKeyCmd, SpecialKeyIsSentWhateverTheDevice)
{
    // Includes mice (6, 14) and types 2, 4 and 20, which send nothing for the ordinary codes
    // tested further down.
    for (int type : {1, 2, 4, 6, 14, 20}) {
        FunctionKeyRecorder rec(type);
        rec.cmd.function_key_windows_cmd(100);
        ASSERT_EQ(rec.packets.size(), 1) << type;
        EXPECT_EQ(rec.packets[0], packet_of("53 00 02 00 F0 3E 20 00 F0 5E 20 00")) << type;
        EXPECT_EQ(rec.emissions(), 1);
    }
}

TEST(FunctionKeyCmd, MiceGetMouseCodesAndEventLists)
{
    for (int type : kMice) {
        FunctionKeyRecorder rec(type);
        rec.cmd.function_key_windows_cmd(700);
        rec.cmd.function_key_windows_cmd(1);
        // One recorder serves the whole loop body, so results pile up: 700 gave 0x88 and 1 gave
        // 127.
        EXPECT_EQ(rec.mouseKeys, (QVector<int>{0x88, 127})) << type;

        rec.cmd.function_key_windows_cmd(204);
        ASSERT_EQ(rec.mouseLists.size(), 1);
        // Left Alt as the key tables translate it.
        const int alt = key_table_mousepad::key_fw_code_to_mouse_code(0xE2);
        // Each event starts with the mouse code and the action, 0 for down and 1 for up. Alt
        // encloses the other key.
        const QVector<MouseKeyEvent> altTab{{alt, 0, 100}, {2, 0, 100}, {2, 1, 100}, {alt, 1, 100}};
        EXPECT_EQ(rec.mouseLists[0], altTab);

        rec.cmd.function_key_windows_cmd(206);
        ASSERT_EQ(rec.mouseLists.size(), 2);
        ASSERT_EQ(rec.mouseLists[1].size(), 6);
        // Compares event i with its mirror 5 - i, the pairs 0-5, 1-4 and 2-3: same key, opposite
        // action.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(rec.mouseLists[1][i].action, 0);
            EXPECT_EQ(rec.mouseLists[1][5 - i].action, 1);
            EXPECT_EQ(rec.mouseLists[1][i].mouseCode, rec.mouseLists[1][5 - i].mouseCode);
        }
        // Checked after all four calls, so none of them sent a keyboard packet.
        EXPECT_TRUE(rec.packets.isEmpty());
    }
}

TEST(FunctionKeyCmd, CodesOutsideTheTablesSendNothing)
{
    // Some values sit right beside codes that do send, such as 99 and 699 next to 100 and 700;
    // -100 and -302 are sending codes with the sign turned.
    const int windowsCodes[] = {0, 8, 99, 105, 199, 218, 299, 320, 699, 709, -1, -100, -302};
    const int gameCodes[] = {99, 944, 945, 1200, 0, -1, -100, 152, 1132};
    for (int type : {1, 6}) {
        FunctionKeyRecorder rec(type);
        for (int code : windowsCodes)
            rec.cmd.function_key_windows_cmd(code);
        for (int code : gameCodes)
            rec.cmd.function_game_key(code);
        // The count covers both lists on one recorder, so a failure names the device type but not
        // the code.
        EXPECT_EQ(rec.emissions(), 0) << type;
    }
}

TEST(FunctionKeyCmd, OtherDeviceTypesGetNothing)
{
    // Code 100 of function_key_windows_cmd is left out because it is sent for types 2, 4 and 20 as
    // well.
    for (int type : {0, 2, 3, 4, 7, 8, 9, 16, 17, 18, 19, 20}) {
        FunctionKeyRecorder rec(type);
        rec.cmd.function_key_windows_cmd(1);
        rec.cmd.function_key_windows_cmd(204);
        rec.cmd.function_key_windows_cmd(206);
        rec.cmd.function_game_key(100);
        rec.cmd.function_key_one_key(0x04);
        rec.cmd.function_key_two_key(0x04, 0x05);
        rec.cmd.function_key_three_key(0x04, 0x05, 0x06);
        EXPECT_EQ(rec.emissions(), 0) << type;
    }
}

TEST(FunctionKeyCmd, OnlyTheLowByteOfAKeyCounts)
{
    FunctionKeyRecorder rec(1);
    // 0x104 & 0xFF = 0x04, the key byte in both events below.
    rec.cmd.function_key_one_key(0x104);
    ASSERT_EQ(rec.packets.size(), 1);
    EXPECT_EQ(rec.packets[0], packet_of("53 00 02 00 04 3C 03 00 04 5C 03 00"));
}

} // namespace
