#include "platform/single_instance.h"
#include "platform/window_message.h"

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A name of its own per case, so cases can run side by side.
QString unique_name()
{
    return QStringLiteral("KV Pellix Engine test ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Sends from another thread, as a second process would, while this thread's
// event loop serves the first copy.
class Sender : public QThread
{
public:
    explicit Sender(std::function<bool()> send) : work(std::move(send)) {}
    void run() override { result = work(); }
    std::function<bool()> work;
    bool result = false;
};

} // namespace

TEST(WindowMessage, EncodingIsTwentyLittleEndianBytes)
{
    const QByteArray bytes = kv::encode_window_message({0x8101, 1, -2});
    EXPECT_EQ(bytes.toHex(), QByteArray("01810000" "0100000000000000" "feffffffffffffff"));
    QByteArray buffer = bytes + bytes + bytes.left(7);
    const auto messages = kv::take_window_messages(buffer);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].message, 0x8101u);
    EXPECT_EQ(messages[1].wParam, 1);
    EXPECT_EQ(messages[1].lParam, -2);
    EXPECT_EQ(buffer.size(), 7);
}

TEST(SingleInstance, SecondStartHandsOverToTheFirst)
{
    const QString name = unique_name();
    kv::LocalSingleInstance first(name);
    ASSERT_TRUE(first.tryBecomeFirst());
    EXPECT_TRUE(first.tryBecomeFirst());
    // Only the user reaches the socket.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(kv::window_message_socket_path(name)).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);

    QSignalSpy shown(&first, &kv::SingleInstance::show_requested);
    Sender second([name] {
        kv::LocalSingleInstance again(name);
        return !again.tryBecomeFirst() && again.sendShowRequest();
    });
    second.start();
    while (!second.wait(5))
        QCoreApplication::processEvents();
    EXPECT_TRUE(second.result);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toLongLong(), 1);
}

TEST(SingleInstance, SocketLeftByACrashedCopyIsTakenOver)
{
    const QString name = unique_name();
    const QString path = kv::window_message_socket_path(name);
    {
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    // The crashed copy's claim on the name names a process that has ended.
    QProcess ended;
    ended.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QStringLiteral("echo $$")});
    ASSERT_TRUE(ended.waitForFinished(5000));
    const QByteArray deadPid = ended.readAllStandardOutput().trimmed();
    ASSERT_FALSE(deadPid.isEmpty());
    {
        QFile claim(path + QStringLiteral(".lock"));
        ASSERT_TRUE(claim.open(QIODevice::WriteOnly));
        claim.write(deadPid + "\nkv-pellix-engine\n\n");
    }
    kv::LocalSingleInstance first(name);
    EXPECT_TRUE(first.tryBecomeFirst());
}

TEST(SingleInstance, NobodyRunningMeansTheShowRequestFails)
{
    kv::LocalSingleInstance lone(unique_name());
    EXPECT_FALSE(lone.sendShowRequest());
    EXPECT_FALSE(kv::send_window_message(unique_name(), {0x8700, 1, 0}, 200));
}

TEST(WindowMessageServer, OtherMessagesReachTheServer)
{
    const QString name = unique_name();
    kv::WindowMessageServer server;
    ASSERT_TRUE(server.listen(name));
    QSignalSpy received(&server, &kv::WindowMessageServer::message_received);

    Sender sender([name] { return kv::send_window_message(name, {0x8703, 3, 4}); });
    sender.start();
    while (!sender.wait(5))
        QCoreApplication::processEvents();
    EXPECT_TRUE(sender.result);
    ASSERT_GE(received.count(), 1);
    const QList<QVariant> last = received.last();
    EXPECT_EQ(last.at(0).toUInt(), 0x8703u);
    EXPECT_EQ(last.at(1).toLongLong(), 3);
    EXPECT_EQ(last.at(2).toLongLong(), 4);
}

TEST(WindowMessageServer, ANameInUseStaysWithItsServer)
{
    // Two copies starting at once both find the name free; the one that comes
    // second must not take the socket from the first.
    const QString name = unique_name();
    kv::WindowMessageServer first;
    ASSERT_TRUE(first.listen(name));
    kv::WindowMessageServer second;
    EXPECT_FALSE(second.listen(name));
    EXPECT_FALSE(second.isListening());
    QSignalSpy received(&first, &kv::WindowMessageServer::message_received);

    Sender sender([name] { return kv::send_window_message(name, {0x8101, 1, 1}); });
    sender.start();
    while (!sender.wait(5))
        QCoreApplication::processEvents();
    EXPECT_TRUE(sender.result);
    EXPECT_EQ(received.count(), 1);
}
