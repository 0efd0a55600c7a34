// Keyboard commands: take-over on arrival, game-mode and Windows-lock toggles,
// raw commands, and what the reader's reports turn into.
#include "common/tarsis_fixture.h"

#include "lighting/commands/keyboard_commands.h"

#include <QSignalSpy>

using namespace kv::commands;
using namespace kv::commands::test;

namespace {

// Feeds the keyboard command object key codes, stored settings and raw commands, then compares
// what it writes, byte for byte and in order, with 64-byte reports built here from their leading
// bytes. Apart from the arrival test, the tests that expect reports call connectWriter() first.
// The mode flags live in the command object and carry over from one call to the next, so each
// expected report depends on the calls before it. A head may hold at most 64 values, as the index
// is not checked.
QByteArray cmdBytes(std::initializer_list<int> head)
{
    QByteArray out(64, '\0');
    int i = 0;
    for (int b : head)
        out[i++] = static_cast<char>(b);
    return out;
}

} // namespace

TEST_F(TarsisFixture, ArrivalTakesTheKeyboardOverWithEightReportsInOrder)
{
    cmd->test_init();
    // A null handle writes nothing; the real one alone sets off the eight reports.
    cmd->set_usb_dev_handle(nullptr);
    EXPECT_TRUE(reports().isEmpty());

    cmd->set_usb_dev_handle(handle);
    const QVector<QByteArray> expected = {
        cmdBytes({0x41, 0x03}), cmdBytes({0x43, 0, 0, 0, 0x01}), cmdBytes({0x51}), cmdBytes({0x50}),
        cmdBytes({0x12, 0x22}), cmdBytes({0x52, 0x92}),          cmdBytes({0x52, 0x10}), cmdBytes({0x40, 0x61}),
    };
    EXPECT_EQ(reports(), expected);
    EXPECT_TRUE(pauses.isEmpty());
}

TEST_F(TarsisFixture, FunctionSetDataThenLockToggleWritesTheStoredSettingsBack)
{
    connectWriter();
    QByteArray data = cmdBytes({0x52, 0x10});
    // 0xA0 has bits 7 and 5 set: bit 7 turns game on, and bit 5 means that keyLock is off. Bit 0
    // of byte 4 is winLock.
    data[7] = char(0xA0);
    data[4] = 0x01;
    cmd->read_function_set_type_function(data);
    const KeyboardModeState s = cmd->mode_state();
    EXPECT_TRUE(s.game);
    EXPECT_TRUE(s.winLock);
    EXPECT_FALSE(s.keyLock);
    EXPECT_TRUE(reports().isEmpty());

    // The toggle clears winLock, so byte 4 goes out as 0xFE instead of 0xFF, while byte 7 is 0xFF
    // because game is still on and keyLock off.
    cmd->read_win_lock_type_function(0x74);
    EXPECT_EQ(reports(), (QVector<QByteArray>{cmdBytes({0x51, 0x10, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF})}));
}

TEST_F(TarsisFixture, GameKeyTogglesTwiceAndBackWithPairsOfReports)
{
    connectWriter();
    // get_game_mode() reads opposite to mode_state().game: it is true while game is off. The first
    // toggle therefore makes it false, sends 0 in byte 4 of the 0x91 report and sets bit 7 of the
    // settings report (0xFF); the second sends 1 and 0x7F.
    EXPECT_TRUE(cmd->get_game_mode());
    cmd->read_game_type_function(0x73);
    EXPECT_FALSE(cmd->get_game_mode());
    cmd->read_game_type_function(0x99);
    EXPECT_TRUE(cmd->get_game_mode());
    const QVector<QByteArray> expected = {
        cmdBytes({0x51, 0x91, 0, 0, 0}), cmdBytes({0x51, 0x10, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF}),
        cmdBytes({0x51, 0x91, 0, 0, 1}), cmdBytes({0x51, 0x10, 0, 0, 0xFE, 0xFF, 0xFF, 0x7F}),
    };
    EXPECT_EQ(reports(), expected);
}

TEST_F(TarsisFixture, LockCodesToggleThroughEitherSlotAndOtherCodesDoNothing)
{
    connectWriter();
    struct Step {
        bool viaGameSlot;
        int code;
        int expectedW;  // -1: nothing written
    };
    // 0x74 and 0x9A toggle the lock through both functions, so byte 4 alternates between 0xFF and
    // 0xFE. The game codes 0x73 and 0x99 do nothing through the lock function.
    const Step steps[] = {
        {true, 0x74, 0xFF}, {true, 0x9A, 0xFE}, {false, 0x9A, 0xFF}, {false, 0x74, 0xFE},
        {false, 0x73, -1},  {true, 0x75, -1},   {false, 0x99, -1},  {true, -1, -1},
    };
    int written = 0;
    for (const Step &s : steps) {
        if (s.viaGameSlot)
            cmd->read_game_type_function(s.code);
        else
            cmd->read_win_lock_type_function(s.code);
        const auto out = reports();
        if (s.expectedW < 0) {
            EXPECT_EQ(out.size(), written) << "code " << s.code;
            continue;
        }
        ASSERT_EQ(out.size(), written + 1) << "code " << s.code;
        EXPECT_EQ(out.last(), cmdBytes({0x51, 0x10, 0, 0, s.expectedW, 0xFF, 0xFF, 0x7F})) << "code " << s.code;
        ++written;
    }
    EXPECT_TRUE(cmd->get_game_mode());
}

TEST_F(TarsisFixture, ShortFunctionSetDataChangesNothing)
{
    connectWriter();
    // Turns game on first, so that reading the missing bytes as zero would show up as a change.
    // Two bytes reach neither byte 4 nor byte 7.
    cmd->read_game_type_function(0x73);
    cmd->read_function_set_type_function(QByteArray::fromHex("5210"));
    EXPECT_TRUE(cmd->mode_state().game);
}

TEST_F(TarsisFixture, RawCommandsGoOutUnchangedAndReaderReportsBecomeSignalsOfType1)
{
    connectWriter();
    QByteArray raw(64, '\0');
    // Values run up to 63 * 3 = 189, so bytes above 127 are covered as well.
    for (int i = 0; i < 64; ++i)
        raw[i] = static_cast<char>(i * 3);
    cmd->send_usb_cmd(reinterpret_cast<const unsigned char *>(raw.constData()));
    // A single byte is padded with zeros to a full report.
    cmd->send_usb_cmd(QByteArray::fromHex("41"));
    EXPECT_EQ(reports(), (QVector<QByteArray>{raw, cmdBytes({0x41})}));

    QSignalSpy keys(cmd.get(), &light_control_cmd_keyboard::return_key_flag);
    QSignalSpy macros(cmd.get(), &light_control_cmd_keyboard::light_trs_return_macro_array);
    QSignalSpy versions(cmd.get(), &light_control_cmd_keyboard::cmd_usb_fw_version);
    cmd->read_keyboard_data_function(0x2A);
    cmd->read_macro_data_function(raw);
    cmd->read_fw_version_function(305);
    cmd->read_key_fn_type_function(true);
    ASSERT_EQ(keys.size(), 1);
    EXPECT_EQ(keys.at(0), (QList<QVariant>{1, 0x2A}));
    ASSERT_EQ(macros.size(), 1);
    EXPECT_EQ(macros.at(0).at(0).toInt(), 1);
    EXPECT_EQ(macros.at(0).at(1).toByteArray(), raw);
    EXPECT_EQ(versions.at(0), (QList<QVariant>{1, 305}));
    EXPECT_TRUE(cmd->fn_pressed());
}

TEST(KeyboardModeState, FunctionSetByteTakesItsFourValues)
{
    struct Case {
        bool game, keyLock;
        int c;
    };
    // Game adds 0x80 and an open keyLock adds 0x20 to a base of 0x5F: both together give 0xFF.
    for (const Case &k : {Case{false, true, 0x5F}, Case{false, false, 0x7F}, Case{true, true, 0xDF},
                          Case{true, false, 0xFF}}) {
        KeyboardModeState s;
        s.game = k.game;
        s.keyLock = k.keyLock;
        EXPECT_EQ(static_cast<unsigned char>(s.functionSetReport().at(7)), k.c);
    }
}
