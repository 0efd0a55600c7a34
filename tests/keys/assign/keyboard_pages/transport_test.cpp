// The Tarsis page's commands through the keyboard's command object onto the
// recording USB transport: macro bodies as they reach endpoint 0x04, and the
// pause entries that hold later commands back on the object's thread.
#include "keyboard_page_fixture.h"

#include "lighting/commands/command_queue.h"
#include "lighting/commands/light_control_cmd_tarsis.h"
#include "transport/usb_drive_write.h"
#include "fake_usb_transport.h"

#include <QTimer>

using namespace kv_assign;
using namespace kv_assign::test;

namespace {

constexpr int kKey = 30;
constexpr quint8 kCode = 0x2C;

// The hex form with spaces lets a failed comparison print the bytes, and matches the strings in
// the tables below.
QByteArray head(const QByteArray &r) { return r.left(4).toHex(' '); }

// The signals of a real page drive a real command object, whose writer works on a handle of the
// fake transport. The fake is declared first, so it is destroyed after the command object that was
// built with its address.
class TarsisWireTest : public KeyboardPageTest
{
protected:
    void SetUp() override
    {
        KeyboardPageTest::SetUp();
        cmd = std::make_unique<light_control_cmd_tarsis>(&usb);
        cmd->writer()->set_usb_handle(usb.openFor(0x1020));
        pg = page(1);
        // The tests read the wire straight after click() without running an event loop, so these
        // connections have to deliver within the emit. With cmd as context they end when cmd is
        // destroyed.
        QObject::connect(pg.get(), &keyboard_assign_page::home_view_sand_cmd, cmd.get(),
                         [this](unsigned char *c) { cmd->send_usb_cmd(c); });
        QObject::connect(pg.get(), &keyboard_assign_page::home_view_sand_pause, cmd.get(),
                         [this](int ms) { cmd->send_usb_pause(ms); });
    }
    void TearDown() override
    {
        // The page goes first because its signals call into cmd, and both go before the base
        // fixture takes down what it set up.
        pg.reset();
        cmd.reset();
        KeyboardPageTest::TearDown();
    }
    QVector<QByteArray> wire() const { return usb.writes(0x04); }
    // The body packets' first four bytes, between the bind and the save.
    QVector<QByteArray> bodyHeads()
    {
        const QVector<QByteArray> w = wire();
        QVector<QByteArray> heads;
        // The condition i + 1 < size leaves out the last write. A bind and a save alone give an
        // empty list, and so does an empty wire.
        for (int i = 1; i + 1 < w.size(); ++i)
            heads << head(w[i]);
        return heads;
    }
    void applyMacro(const QString &name, int option = 0)
    {
        pick(*pg, kKey, kCode);
        choose(*pg, KeyType::Macro);
        pg->home_macro_macro_combo_count_function(name);
        pg->home_macro_repeat_combo_count_function(option);
        // Clearing just before the click leaves the writes of this APPLY alone, so index 0 is the
        // bind.
        usb.clearCalls();
        pg->apply_button()->click();
    }

    kv::test::FakeUsbTransport usb;
    std::unique_ptr<light_control_cmd_tarsis> cmd;
    std::unique_ptr<keyboard_assign_page> pg;
};

TEST_F(TarsisWireTest, RecordedAndTextBodiesReachTheKeyboardBetweenBindAndSave)
{
    // The third byte counts the events of its packet. Recorded macros put 15 in the first packet,
    // so 20 splits into 0f and 05, and exactly 15 is still followed by a packet with count 0. Text
    // macros give two events per key and put 14 in the first: T9 has seven keys plus 40 and 41, so
    // 18 events split into 0e and 04.
    const struct Case {
        const char *macro;
        QVector<QByteArray> heads;
    } cases[] = {
        {"R0", {"53 00 00 00"}},
        {"R15", {"53 00 0f 00", "53 01 00 00"}},
        {"R16", {"53 00 0f 00", "53 01 01 00"}},
        {"R20", {"53 00 0f 00", "53 01 05 00"}},
        {"T7", {"53 00 0e 00", "53 01 00 00"}},
        {"T9", {"53 00 0e 00", "53 01 04 00"}},
        {"Tab", {"53 00 06 00"}},
    };
    for (int n : {0, 15, 16, 20})
        recordedMacro(QStringLiteral("R%1").arg(n), n);
    textMacro("T7", {"4", "5", "6", "7", "8", "9", "10"});
    textMacro("T9", {"4", "5", "6", "7", "8", "9", "10"}, "40", "41");
    textMacro("Tab", {"4", "5"}, "40");
    for (const Case &c : cases) {
        applyMacro(c.macro);
        const QVector<QByteArray> w = wire();
        ASSERT_GE(w.size(), 2) << c.macro;
        EXPECT_EQ(head(w.first()), "51 18 00 00") << c.macro;
        EXPECT_EQ(w.last(), p::save_flash()) << c.macro;
        EXPECT_EQ(bodyHeads(), c.heads) << c.macro;
    }
    // a, b after Enter: Enter, a, b pressed and released with delay 3.
    applyMacro("Tab");
    // After the four-byte head each event takes four bytes: key code, 3c for down or 5c for up,
    // then the delay with its low byte first. Six events make 24 bytes, and 0x28 is the 40 given
    // to textMacro.
    EXPECT_EQ(wire()[1].mid(4, 24).toHex(' '),
              "28 3c 03 00 28 5c 03 00 04 3c 03 00 04 5c 03 00 05 3c 03 00 05 5c 03 00");
}

TEST_F(TarsisWireTest, WriterTwoPutsTheDelayInEveryEvent)
{
    // 290 + 10 is 300, or 0x012C, which goes out as 2c 01.
    recordedMacro("D", 14, 1, 290); // user delay + 10
    applyMacro("D");
    const QVector<QByteArray> w = wire();
    ASSERT_EQ(w.size(), 3);
    EXPECT_EQ(head(w[1]), "53 00 0e 00");
    // Event e starts at 4 + 4 * e and its delay two bytes later, so the last one, e = 13, is read
    // at offset 58.
    for (int e = 0; e < 14; ++e)
        EXPECT_EQ(w[1].mid(6 + 4 * e, 2).toHex(' '), "2c 01") << e;
}

TEST_F(TarsisWireTest, KeyFunctionsPauseHoldsTheNextApplyUntilItsTimerEnds)
{
    pick(*pg, kKey, kCode);
    choose(*pg, KeyType::KeyFunction);
    pg->home_os_combo_count_function(302);
    usb.clearCalls();
    pg->apply_button()->click();
    // Bind, body and save go out at once; the pause takes effect behind them.
    ASSERT_EQ(wire().size(), 3);
    EXPECT_TRUE(cmd->command_queue()->pausing());
    EXPECT_EQ(cmd->command_queue()->timer()->interval(), 1000);

    pick(*pg, 31, 0x2D);
    choose(*pg, KeyType::Disable);
    pg->apply_button()->click();
    EXPECT_EQ(wire().size(), 3); // waits on the keyboard's thread
    EXPECT_EQ(storedLists(1).value(0).split(',').value(31), "7"); // the store does not wait

    // Ending the pause by hand releases the waiting commands without a real wait of 1000 ms.
    cmd->command_queue()->end_pause();
    EXPECT_EQ(wire().mid(3), (QVector<QByteArray>{p::remap(0x2D, 0), p::save_flash()}));
}

TEST_F(TarsisWireTest, ResetOfOneFirmwareProfileSplitsReadFromReset)
{
    usb.clearCalls();
    pg->set_fw_all_reset(2);
    // The reset command is absent here because the 500 ms pause stands between it and the read.
    EXPECT_EQ(wire(), (QVector<QByteArray>{p::select_profile(2), p::read_profile()}));
    EXPECT_EQ(cmd->command_queue()->timer()->interval(), 500);
    cmd->command_queue()->end_pause();
    EXPECT_EQ(wire().mid(2), QVector<QByteArray>{p::reset_profile()});
}

} // namespace
