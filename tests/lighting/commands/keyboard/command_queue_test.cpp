// Raw keyboard commands with pause entries: later commands wait for the
// pause's timer on the object's thread, in their order; what still waits at
// shutdown goes out.
#include "common/tarsis_fixture.h"

#include "lighting/commands/command_queue.h"

#include <QTimer>

using namespace kv::commands::test;

namespace {

QByteArray cmd1(int b0) { return QByteArray(1, static_cast<char>(b0)) + QByteArray(63, '\0'); }

TEST_F(TarsisFixture, PauseEntriesHoldLaterCommandsUntilTheirTimersEnd)
{
    connectWriter();
    kv::commands::CommandQueue *queue = cmd->command_queue();
    cmd->send_usb_cmd(cmd1(0x50));
    cmd->send_usb_pause(1000);
    cmd->send_usb_cmd(cmd1(0x51));
    cmd->send_usb_pause(0); // no pause
    cmd->send_usb_pause(500);
    cmd->send_usb_cmd(cmd1(0x52));
    EXPECT_EQ(reports(), QVector<QByteArray>{cmd1(0x50)});
    EXPECT_TRUE(queue->pausing());
    EXPECT_EQ(queue->timer()->interval(), 1000);

    queue->end_pause();
    EXPECT_EQ(reports(), (QVector<QByteArray>{cmd1(0x50), cmd1(0x51)}));
    EXPECT_EQ(queue->timer()->interval(), 500);
    queue->end_pause();
    EXPECT_EQ(reports().size(), 3);
    EXPECT_FALSE(queue->pausing());
    cmd->send_usb_cmd(cmd1(0x53));
    EXPECT_EQ(reports().last(), cmd1(0x53));
}

TEST_F(TarsisFixture, CommandsWaitingBehindAPauseGoOutAtShutdown)
{
    connectWriter();
    cmd->send_usb_pause(1000);
    cmd->send_usb_cmd(cmd1(0x50));
    cmd->send_usb_pause(1000);
    cmd->send_usb_cmd(cmd1(0x55));
    EXPECT_TRUE(reports().isEmpty());
    cmd->shutdown();
    EXPECT_EQ(reports(), (QVector<QByteArray>{cmd1(0x50), cmd1(0x55)}));
}

} // namespace
