// The Tarsis GT and Calder key codes: game-mode and Windows-lock keys write
// the keyboard's command reports, other codes nothing; their signals carry
// the model's device type.
#include "model_fixture.h"

#include <QSignalSpy>

using namespace kv::commands::test;

namespace {

enum class Slot { Game, WinLock };

// One code on one of the two key paths. The same code can count on one path and not on the other:
// for type 5, 0x74 writes as a lock code but does nothing as a game code.
struct CodeCase {
    int type;
    Slot slot;
    int code;
    bool gameToggle;  // else a lock toggle; neither when writes is false
    bool writes;
};

const CodeCase kCodeCases[] = {
    {5, Slot::Game, 0x7E, true, true},         {5, Slot::Game, 0x6E, false, true},
    {5, Slot::WinLock, 0x6E, false, true},     {5, Slot::WinLock, 0x74, false, true},
    {5, Slot::WinLock, 0x9A, false, true},     {5, Slot::Game, 0x73, false, false},
    {5, Slot::Game, 0x74, false, false},       {5, Slot::WinLock, 0x7E, false, false},
    {12, Slot::Game, 0x78, true, true},        {12, Slot::WinLock, 0x7A, false, true},
    {12, Slot::Game, 0x7A, false, false},      {12, Slot::WinLock, 0x74, false, false},
    {12, Slot::Game, 0x73, false, false},      {12, Slot::WinLock, 0x78, false, false},
};

class ModelKeys : public ModelFixture {
protected:
    // Type 5 gives the GT; every other value gives the Calder, so a row for a third model needs a
    // branch here.
    light_control_cmd_keyboard *makeKeyboard(int type)
    {
        if (type == 5)
            return make<light_control_cmd_tarsisgt>();
        return make<light_control_cmd_CalderKeyboard>();
    }
};

TEST_F(ModelKeys, GameAndLockCodesWriteTheKeyboardReports)
{
    for (const CodeCase &c : kCodeCases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " code " << std::hex << c.code);
        light_control_cmd_keyboard *kb = makeKeyboard(c.type);
        if (c.slot == Slot::Game)
            kb->read_game_type_function(c.code);
        else
            kb->read_win_lock_type_function(c.code);
        // Stays empty for a code that writes nothing, so the comparison then demands that no
        // report went out.
        QVector<QByteArray> expected;
        if (c.writes && c.gameToggle) {
            // The game toggle sends two reports in this order. The second shares its first two
            // bytes with the lock report and differs in bytes 4 to 7.
            expected = {commandBytes({0x51, 0x91, 0, 0, 0}), commandBytes({0x51, 0x10, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF})};
        } else if (c.writes) {
            expected = {commandBytes({0x51, 0x10, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F})};
        }
        EXPECT_EQ(reports(), expected);
        // Each row starts with a new object whose game mode is on, so only a game toggle leaves it
        // off.
        EXPECT_EQ(kb->get_game_mode(), !(c.writes && c.gameToggle));
    }
}

TEST_F(ModelKeys, SignalsCarryTheModelsDeviceType)
{
    for (int type : {5, 12}) {
        light_control_cmd_keyboard *kb = makeKeyboard(type);
        QSignalSpy fw(kb, &light_control_cmd_keyboard::cmd_usb_fw_version);
        QSignalSpy key(kb, &light_control_cmd_keyboard::return_key_flag);
        kb->read_fw_version_function(0x0102);
        kb->read_keyboard_data_function(7);
        ASSERT_EQ(fw.count(), 1);
        // The type is the first argument of both signals, and the version follows it unchanged.
        EXPECT_EQ(fw[0][0].toInt(), type);
        EXPECT_EQ(fw[0][1].toInt(), 0x0102);
        ASSERT_EQ(key.count(), 1);
        EXPECT_EQ(key[0][0].toInt(), type);
    }
}

} // namespace
