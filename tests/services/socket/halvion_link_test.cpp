// The link to the other RGB program against a listener on a free port.
#include "services/halvion_link.h"
#include "services/socket_helper.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

const QString kNotice = QStringLiteral("{ \"Close\": \"3\", \"KV\": \"Pellix\" }");

quint16 free_port()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The other program's server: counts connections, collects the bytes.
struct Listener {
    bool listen(quint16 port)
    {
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                ++accepted;
                last = s;
                QObject::connect(s, &QTcpSocket::readyRead, [this, s] { bytes += s->readAll(); });
            }
        });
        return server.listen(QHostAddress::LocalHost, port);
    }
    QTcpServer server;
    int accepted = 0;
    QByteArray bytes;
    QPointer<QTcpSocket> last;
};

TEST(HalvionLink, NoticesShareOneConnection)
{
    Listener other;
    ASSERT_TRUE(other.listen(0));
    SocketHelper helper(nullptr, 0, other.server.serverPort());
    helper.Socket_Halvion_close_device(kNotice);
    helper.Socket_Halvion_close_device(QStringLiteral("{ \"Close\": \"7\", \"KV\": \"Pellix\" }"));
    const QByteArray first = "eyAiQ2xvc2UiOiAiMyIsICJLViI6ICJQZWxsaXgiIH0=&";
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.bytes.count('&') >= 2; }, 3000));
    EXPECT_TRUE(other.bytes.startsWith(first)) << other.bytes.constData();
    EXPECT_EQ(other.bytes.mid(first.size()), QStringLiteral("{ \"Close\": \"7\", \"KV\": \"Pellix\" }").toUtf8().toBase64() + '&');
    helper.Socket_Halvion_close_device(kNotice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.bytes.count('&') >= 3; }, 3000));
    EXPECT_EQ(other.accepted, 1);
}

TEST(HalvionLink, WithoutTheOtherProgramTheCallReturnsAtOnceAndNothingIsSent)
{
    kv_services::HalvionLink link(free_port());
    QElapsedTimer clock;
    clock.start();
    link.send(kNotice);
    EXPECT_LT(clock.elapsed(), 500);  // far below the connection wait
    EXPECT_EQ(link.queued(), 1);
    // The refusal drops the queued notice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.queued() == 0; }, 3000));
    EXPECT_FALSE(link.is_connected());
}

TEST(HalvionLink, ClosedByTheOtherProgramTheNextNoticeReconnects)
{
    Listener other;
    ASSERT_TRUE(other.listen(0));
    const quint16 port = other.server.serverPort();
    kv_services::HalvionLink link(port);
    link.send(kNotice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.bytes.count('&') >= 1; }, 3000));
    other.last->disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.is_connected(); }, 3000));

    link.send(kNotice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.bytes.count('&') >= 2; }, 3000));
    EXPECT_EQ(other.accepted, 2);
}

TEST(HalvionLink, ListenerGoneAndBackTheNoticeAfterItArrives)
{
    auto other = std::make_unique<Listener>();
    ASSERT_TRUE(other->listen(0));
    const quint16 port = other->server.serverPort();
    kv_services::HalvionLink link(port);
    link.send(kNotice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->bytes.count('&') >= 1; }, 3000));
    other.reset();  // the other program ends
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.is_connected(); }, 3000));
    link.send(kNotice);  // refused: dropped
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.queued() == 0; }, 3000));

    other = std::make_unique<Listener>();
    ASSERT_TRUE(other->listen(port));
    link.send(kNotice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->bytes.count('&') >= 1; }, 3000));
    EXPECT_EQ(other->bytes, kNotice.toUtf8().toBase64() + '&');
}

QStringList g_lines;  // "<type> <message>" of the lines that name the link's dropped notices
void keep_link_lines(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (message.contains(QLatin1String("dropped")))
        g_lines << QString::number(type) + " " + message;
}

// The other program is mostly not installed: its refusals make one debug line
// (nothing on the terminal) until the link has connected once more.
TEST(HalvionLink, RefusalsAreLoggedOnceAtDebugLevelUntilItConnects)
{
    const quint16 port = free_port();
    kv_services::HalvionLink link(port);
    g_lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keep_link_lines);
    for (int i = 0; i < 3; ++i) {
        link.send(kNotice);
        ASSERT_TRUE(QTest::qWaitFor([&] { return link.queued() == 0; }, 3000));
    }
    const QStringList refused = g_lines;

    auto other = std::make_unique<Listener>();
    ASSERT_TRUE(other->listen(port));
    link.send(kNotice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other->bytes.count('&') >= 1; }, 3000));
    other.reset();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !link.is_connected(); }, 3000));
    link.send(kNotice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.queued() == 0; }, 3000));
    qInstallMessageHandler(previous);

    ASSERT_EQ(refused.size(), 1) << refused.join('\n').toStdString();
    EXPECT_TRUE(refused[0].startsWith(QString::number(QtDebugMsg) + " ")) << refused[0].toStdString();
    EXPECT_EQ(g_lines.size(), 2) << g_lines.join('\n').toStdString();  // once more after the connection
}

// The other program closes the link while notices go out: the writes fail
// before the socket hears of the close. The link is lost, said once, and the
// next notice connects anew and arrives.
TEST(HalvionLink, AFailedWriteLosesTheLinkAndTheNextNoticeReconnects)
{
    Listener other;
    ASSERT_TRUE(other.listen(0));
    kv_services::HalvionLink link(other.server.serverPort());
    link.send(kNotice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.bytes.count('&') >= 1; }, 3000));
    QStringList lines;
    static QStringList *kept = nullptr;
    kept = &lines;
    const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
        if (m.contains(QLatin1String("lost")) || m.contains(QLatin1String("uninitialized")))
            *kept << m;
    });
    other.last->abort();
    // The close reaches this side's system while no events are handled: the
    // notices that follow meet a connection that is gone.
    QTest::qSleep(50);
    for (int i = 0; i < 20; ++i)
        link.send(kNotice);
    QTest::qWait(100);
    const int before = other.bytes.count('&');
    link.send(kNotice);
    const bool arrived = QTest::qWaitFor([&] { return other.bytes.count('&') > before; }, 3000);
    link.send(kNotice);
    QTest::qWait(50);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(arrived);
    EXPECT_EQ(other.accepted, 2);
    EXPECT_TRUE(link.is_connected());
    ASSERT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].contains(QLatin1String("was lost"))) << lines[0].toStdString();
}

// The program's resident memory in KiB.
qint64 resident_kib()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// Whatever the peer on the link's port sends back is thrown away as it comes:
// it never piles up in the program, and the link goes on sending.
TEST(HalvionLink, WhatThePeerSendsBackIsThrownAway)
{
    Listener other;
    ASSERT_TRUE(other.listen(0));
    const QByteArray flood(64 * 1024 * 1024, 'x');
    qint64 before = -1;
    QObject::connect(&other.server, &QTcpServer::newConnection, [&] {
        other.last->write(flood);
        before = resident_kib();
    });
    kv_services::HalvionLink link(other.server.serverPort());
    link.send(kNotice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return link.discarded() == flood.size(); }, 60000)) << link.discarded();
    ASSERT_GT(before, 0);
    EXPECT_LT(resident_kib() - before, 16 * 1024) << "KiB more after the flood";
    link.send(kNotice);
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.bytes.count('&') >= 2; }, 3000));
    EXPECT_TRUE(link.is_connected());
}

} // namespace
