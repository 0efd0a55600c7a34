// What one peer of the phone-app server can cost, against real clients on
// loopback: answers a peer never takes, floods of empty or broken messages,
// silent connections, a web page's request, and numbers outside their range.
#include "services/socket_helper.h"

#include "services/refusal_log.h"
#include "core/device_catalogue.h"
#include "tests/services/common/app_server_fixture.h"
#include "tests/services/common/warning_log.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Runs the event loop (without the sleeps of QTest::qWaitFor between its
// turns, which would stretch a server that works a few messages per turn)
// until the condition holds or ms have passed.
template <typename Condition>
bool run_until(Condition condition, int ms)
{
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (condition())
            loop.quit();
    });
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    poll.start(1);
    if (!condition())
        loop.exec();
    return condition();
}

class SocketBoundsTest : public AppServerTest
{
protected:
    static QByteArray frames(const QByteArray &json, int times)
    {
        QByteArray out;
        const QByteArray one = json.toBase64() + '&';
        out.reserve(one.size() * times);
        for (int i = 0; i < times; ++i)
            out += one;
        return out;
    }
};

// A peer that sends many questions and takes none of its answers is read no
// further once its answers wait; when it takes them, every question is
// answered, in order.
TEST_F(SocketBoundsTest, AnswersThatWaitStopTheReadingUntilThePeerTakesThem)
{
    start();
    const QString answer(2000, QLatin1Char('a'));
    int asked = 0;
    QObject::connect(server.get(), &SocketHelper::socketHelperSendData, server.get(), [&](const QVariantMap &) {
        ++asked;
        server->respondsString(answer);
    });
    auto app = client();
    app->socket.setReadBufferSize(1024);  // takes (almost) nothing
    const int questions = 20000;          // 40 MB of answers: more than the kernel holds
    app->send(frames("{}", questions));
    run_until([&] { return asked == questions; }, 2000);
    EXPECT_LT(asked, questions);
    EXPECT_LE(server->largest_backlog(),
              SocketHelper::kMaxWaitingAnswers + SocketHelper::kBytesPerTurn + 4 * answer.size());

    // Taking the answers lets the rest be read.
    app->socket.setReadBufferSize(0);
    const QByteArray one = kv_services::encode_frame(answer);
    qint64 received = 0;
    bool whole = true;
    QByteArray tail;
    ASSERT_TRUE(run_until(
        [&] {
            tail += app->socket.readAll();
            const int complete = tail.size() / one.size();
            for (int i = 0; i < complete; ++i)
                whole = whole && tail.mid(i * one.size(), one.size()) == one;
            received += complete;
            tail.remove(0, complete * one.size());
            return received >= questions;
        },
        60000));
    EXPECT_TRUE(whole);
    EXPECT_EQ(asked, questions);
    EXPECT_EQ(app->socket.state(), QAbstractSocket::ConnectedState);
}

// One connection's flood is handled a few messages per turn: another
// connection's message is handled long before the flood ends.
TEST_F(SocketBoundsTest, AFloodingConnectionSharesTheThread)
{
    start();
    QList<QVariant> seen;
    QObject::connect(server.get(), &SocketHelper::socketHelperSendData, server.get(),
                     [&](const QVariantMap &map) { seen << map.value("Data").toMap().value("who"); });
    auto flood = client();
    auto other = client();
    const int count = 20000;
    flood->send(frames("{\"command\": 1, \"Data\": {\"who\": \"flood\"}}", count));
    other->send_json("{\"command\": 1, \"Data\": {\"who\": \"other\"}}");
    ASSERT_TRUE(run_until([&] { return seen.size() >= count + 1; }, 60000));
    const int at = seen.indexOf(QVariant(QStringLiteral("other")));
    ASSERT_GE(at, 0);
    EXPECT_LT(at, 200) << "the other connection waited for " << at << " messages of the flood";
}

// A peer that sends a message every millisecond is read in batches, a read
// per pause at most rather than one per message: every message still comes,
// in the order sent.
TEST_F(SocketBoundsTest, ABusyPeerIsReadInBatchesWithEveryMessageInOrder)
{
    start();
    // Each turn of the event loop has its number; a batch is the messages
    // handled in one turn.
    int turn = 0;
    QTimer turns;
    QObject::connect(&turns, &QTimer::timeout, [&turn] { ++turn; });
    turns.start(0);
    QList<int> order;
    QList<int> batches;
    QElapsedTimer took;
    QObject::connect(server.get(), &SocketHelper::socketHelperSendData, server.get(), [&](const QVariantMap &map) {
        order << map.value("Data").toMap().value("n").toInt();
        if (batches.isEmpty() || batches.last() != turn)
            batches << turn;
    });
    const int count = 200;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(server->server_port());
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to), 0);
    took.start();
    std::thread peer([fd] {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < count; ++i) {
            std::this_thread::sleep_until(start + std::chrono::milliseconds(i));
            const QByteArray frame =
                QStringLiteral("{\"command\": 1, \"Data\": {\"n\": %1}}").arg(i).toUtf8().toBase64() + '&';
            if (::send(fd, frame.constData(), size_t(frame.size()), MSG_NOSIGNAL) != frame.size())
                return;
        }
    });
    const bool all = run_until([&] { return order.size() >= count; }, 30000);
    peer.join();
    ::close(fd);
    ASSERT_TRUE(all) << order.size() << " of " << count;
    QList<int> sent;
    for (int i = 0; i < count; ++i)
        sent << i;
    EXPECT_EQ(order, sent);
    // However slow the machine, the turns that handled them are no more than
    // the pauses in the time it took, the two reads before the peer counts as
    // busy, and the turns a read of more than a turn's messages spreads over.
    const int spread = (count + SocketHelper::kMessagesPerTurn - 1) / SocketHelper::kMessagesPerTurn;
    EXPECT_LE(batches.size(), took.elapsed() / SocketHelper::kBusyReadPauseMs + 2 + spread)
        << batches.size() << " reads of " << count << " messages in " << took.elapsed() << " ms";
}

// Empty pieces are skipped without a word; broken messages are logged a few
// times, then counted, and the count is logged once at the end.
TEST_F(SocketBoundsTest, EmptyPiecesAreSilentAndBrokenOnesLoggedAFewTimes)
{
    WarningLog log;
    start();
    QSignalSpy spy(server.get(), &SocketHelper::socketHelperSendData);
    auto app = client();
    app->send(QByteArray(200000, '&'));
    app->send(frames("{not json", 50) + QByteArray(9000, 'A') + "&" + frames("[1]", 5));
    app->send_json("{\"command\": 76}");
    ASSERT_TRUE(run_until([&] { return spy.size() >= 1; }, 30000));
    EXPECT_EQ(log.count("parse Error"), SocketHelper::kLoggedFaults);
    EXPECT_EQ(log.lines.size(), SocketHelper::kLoggedFaults) << log.lines.join('\n').toStdString();

    app->socket.disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->connection_count() == 0; }, 3000));
    EXPECT_EQ(log.count("56 faulty messages in all"), 1) << log.lines.join('\n').toStdString();
}

// Connections that say nothing are closed after the idle time, which makes
// room for others; one that keeps talking stays.
TEST_F(SocketBoundsTest, SilentConnectionsAreClosedAndMakeRoom)
{
    WarningLog log;
    start();
    server->setIdleTimeout(3000);  // far above the talker's 100 ms
    QSignalSpy spy(server.get(), &SocketHelper::socketHelperSendData);
    auto talker = client();
    std::vector<std::unique_ptr<AppClient>> silent;
    for (int i = 1; i < SocketHelper::kMaxConnections; ++i)
        silent.push_back(client());
    ASSERT_EQ(server->connection_count(), SocketHelper::kMaxConnections);

    QTimer keepTalking;
    QObject::connect(&keepTalking, &QTimer::timeout, [&] { talker->send_json("{\"command\": 76}"); });
    keepTalking.start(100);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return server->connection_count() == 1 &&
                   std::all_of(silent.begin(), silent.end(), [](const std::unique_ptr<AppClient> &c) {
                       return c->socket.state() == QAbstractSocket::UnconnectedState;
                   });
        },
        20000));
    EXPECT_EQ(talker->socket.state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(log.count("sent no message in time"), SocketHelper::kMaxConnections - 1);
    keepTalking.stop();

    auto later = client();
    const int before = spy.size();
    later->send_json("{\"command\": 0}");
    EXPECT_TRUE(QTest::qWaitFor([&] { return spy.size() > before; }, 3000));
}

// A browser's request (a request line holds a blank) is closed before any of
// its frames is read, whatever the body says.
TEST_F(SocketBoundsTest, AWebPageRequestIsClosedBeforeAnyFrameIsRead)
{
    start();
    QSignalSpy commands(server.get(), &SocketHelper::socketHelperSendData);
    QSignalSpy notices(server.get(), &SocketHelper::socketHelperCloseDevice);
    const QByteArray body = frames("{\"command\": 66, \"Data\": {\"key\": 40}}", 1) +
                            frames("{\"KV\": \"HALVION\", \"Close\": \"3\"}", 1);
    const QByteArray heads[] = {
        "POST / HTTP/1.1\r\nHost: 127.0.0.1:5499\r\nContent-Type: text/plain\r\nContent-Length: " +
            QByteArray::number(body.size()) + "\r\n\r\n",
        "GET /?" + body + " HTTP/1.1\r\n\r\n",
    };
    for (const QByteArray &head : heads) {
        AppClient page;
        ASSERT_TRUE(page.connect_to(server->server_port()));
        page.send(head + body);
        EXPECT_TRUE(QTest::qWaitFor([&] { return page.socket.state() == QAbstractSocket::UnconnectedState; }, 3000));
    }
    // A phone app that starts with an empty piece is served as before.
    auto app = client();
    app->send("&" + frames("{\"command\": 76}", 1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return commands.size() >= 1; }, 3000));
    EXPECT_EQ(commands.size(), 1);
    EXPECT_TRUE(notices.isEmpty());
}

// Numbers count only as integers inside their ranges; what passes reaches the
// window as ints.
TEST_F(SocketBoundsTest, NumbersOutsideTheirRangeOrWithAFractionAreDropped)
{
    start();
    QSignalSpy commands(server.get(), &SocketHelper::socketHelperSendData);
    QSignalSpy notices(server.get(), &SocketHelper::socketHelperCloseDevice);
    // The first number past the device types.
    const std::string pastTheTypes = std::to_string(kv_catalogue::kTypeCount);
    const struct {
        std::string json;
        bool passes;
    } cases[] = {
        {R"({"command": 4294967362})", false},
        {R"({"command": 66.0, "Data": {"key": 4}})", true},
        {R"({"command": 66, "Data": {"key": 4294967300}})", false},
        {R"({"command": 66, "Data": {"key": "4"}})", true},
        {R"({"command": 66, "Data": {"key": " 4"}})", false},
        {R"({"command": 66, "Data": {"key": "+4"}})", false},
        {R"({"command": 77, "Data": {"key": 4.5}})", false},
        {R"({"command": 2, "Data": {"RColor": 4294967496, "GColor": 0, "BColor": 0}})", false},
        {R"({"command": 2, "Data": {"RColor": 255, "GColor": "0", "BColor": 0}})", true},
        {R"({"command": 5, "Data": {"RColor": 1, "GColor": 256, "BColor": 0}})", false},
        {R"({"command": 7, "Data": {"speed": 4294967299}})", false},
        {R"({"command": 7, "Data": {"speed": 4}})", true},
        {R"({"command": 8, "Data": {"brightness": -1}})", false},
        {R"({"command": 3, "Data": {"pattern": 14.6}})", false},
        {R"({"command": 3, "Data": {"pattern": 15}})", true},
        {R"({"command": 6, "Data": {"mode": 0}})", false},
        {R"({"command": 11, "Data": {"device": ")" + pastTheTypes + R"("}})", false},
        {R"({"command": 99, "Data": {"mode": [3]}})", false},
        {R"({"command": "99", "Data": {"mode": "3"}})", true},
        // Direction: the first button group and the marquee's 10, 11 only.
        {R"({"command": 9, "Data": {"mode": 3}})", true},
        {R"({"command": 9, "Data": {"mode": 11}})", true},
        {R"({"command": 9, "Data": {"mode": 4}})", false},
        {R"({"command": 9, "Data": {"mode": 50}})", false},
        {R"({"command": 9, "Data": {"mode": 51}})", false},
        {R"({"command": 9, "Data": {"mode": 34}})", false},
        {R"({"command": 9, "Data": {"mode": 44}})", false},
        {R"({"command": 9, "Data": {"mode": 71}})", false},
    };
    auto app = client();
    for (const auto &c : cases) {
        app->send_json(QByteArray::fromStdString(c.json));
        app->send_json(R"({"command": 12})");  // a marker: the case has been handled
        ASSERT_TRUE(QTest::qWaitFor([&] { return commands.size() >= (c.passes ? 2 : 1); }, 3000)) << c.json;
        app->read_for(5);
        EXPECT_EQ(commands.size(), c.passes ? 2 : 1) << c.json;
        if (c.passes) {
            const QVariantMap map = commands.first().at(0).toMap();
            EXPECT_EQ(map.value("command").type(), QVariant::Int) << c.json;
            for (const QVariant &value : map.value("Data").toMap())
                EXPECT_EQ(value.type(), QVariant::Int) << c.json;
        }
        commands.clear();
    }

    // The other program's close code, the same way.
    app->send_json(R"({"KV": "HALVION", "Close": 4294967299})");
    app->send_json(R"({"KV": "HALVION", "Close": 3.5})");
    app->send_json(R"({"KV": "HALVION", "Close": "15"})");
    ASSERT_TRUE(QTest::qWaitFor([&] { return notices.size() >= 1; }, 3000));
    app->read_for(20);
    ASSERT_EQ(notices.size(), 1);
    EXPECT_EQ(notices.first().at(0).toMap().value("Close"), QVariant(15));
}

} // namespace

namespace {

// Connects to the port and closes at once with a reset, from a plain socket.
bool connect_and_reset(quint16 port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(fd, reinterpret_cast<sockaddr *>(&to), sizeof to) == 0;
    const linger reset{1, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
    ::close(fd);
    return connected;
}

} // namespace

// Refused connections are logged a few times per address, then counted: one
// line with the count when the minute ends. A peer gone before its connection
// was accepted is said to be so, not taken for an outside one.
TEST_F(SocketBoundsTest, RefusalsAreLoggedAFewTimesPerAddressThenCounted)
{
    WarningLog log;
    start();
    server->refusal_log()->setWindow(1500);
    server->setPeerClassifier([](const QHostAddress &) { return kv_services::PeerClass::Outside; });
    const int refused = 200;
    for (int i = 0; i < refused; ++i) {
        AppClient outside;
        ASSERT_TRUE(outside.connect_to(server->server_port()));
        outside.socket.abort();
        if (i % 20 == 19)
            QCoreApplication::processEvents();
    }
    ASSERT_TRUE(run_until([&] { return log.count("more refusals") == 1; }, 5000)) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.count("refused"), kv_services::RefusalLog::kLoggedPerWindow) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.count(QStringLiteral("%1 more refusals of").arg(refused - 3)), 1)
        << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.lines.size(), 4) << log.lines.join('\n').toStdString();

    // Peers gone before the server took their connection.
    log.lines.clear();
    server->setPeerClassifier(nullptr);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(connect_and_reset(server->server_port()));
    QTest::qSleep(50);
    run_until([&] { return !log.lines.isEmpty(); }, 1000);
    ASSERT_FALSE(log.lines.isEmpty());
    EXPECT_TRUE(log.lines.first().contains("gone before its connection was accepted")) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.count("outside"), 0) << log.lines.join('\n').toStdString();
}

// Refusals of many addresses (loopback's 127.0.0.0/8 gives them) are bounded
// over all of them too: a window gives at most its lines of refusals, then
// one line with the count of the rest.
TEST_F(SocketBoundsTest, RefusalsOfManyAddressesAreBoundedOverAllOfThem)
{
    using kv_services::RefusalLog;
    WarningLog log;
    start();
    server->refusal_log()->setWindow(60000);
    server->setPeerClassifier([](const QHostAddress &) { return kv_services::PeerClass::Outside; });
    const int addresses = 300;
    const int each = 2;
    for (int round = 0; round < each; ++round) {
        for (int i = 0; i < addresses; ++i) {
            AppClient outside;
            const QHostAddress from(QStringLiteral("127.1.%1.%2").arg(i / 200).arg(1 + i % 200));
            ASSERT_TRUE(outside.socket.bind(from, 0)) << from.toString().toStdString();
            ASSERT_TRUE(outside.connect_to(server->server_port()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return outside.socket.state() == QAbstractSocket::UnconnectedState; }, 3000));
        }
    }
    // The minute ends.
    server->refusal_log()->setWindow(1);
    ASSERT_TRUE(run_until([&] { return log.count("more refusals") == 1; }, 5000))
        << log.lines.mid(0, 30).join('\n').toStdString();
    // (The addresses may be written as IPv4-mapped ones.)
    EXPECT_EQ(log.count("127.1."), RefusalLog::kLinesPerWindow);
    EXPECT_EQ(log.count("further refusals this minute are counted"), 1);
    EXPECT_EQ(log.count(QStringLiteral("%1 more refusals of more than %2 addresses")
                            .arg(addresses * each - RefusalLog::kLinesPerWindow)
                            .arg(RefusalLog::kMaxAddresses)),
              1)
        << log.lines.mid(0, 30).join('\n').toStdString();
    EXPECT_EQ(log.lines.size(), RefusalLog::kLinesPerWindow + 1) << log.lines.mid(0, 30).join('\n').toStdString();

    // A few addresses keep their own count lines.
    log.lines.clear();
    server->refusal_log()->setWindow(60000);
    for (int i = 0; i < 3 * 5; ++i) {
        AppClient outside;
        ASSERT_TRUE(outside.socket.bind(QHostAddress(QStringLiteral("127.2.0.%1").arg(1 + i % 3)), 0));
        ASSERT_TRUE(outside.connect_to(server->server_port()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return outside.socket.state() == QAbstractSocket::UnconnectedState; }, 3000));
    }
    server->refusal_log()->setWindow(1);
    ASSERT_TRUE(run_until([&] { return log.count("more refusals") == 3; }, 5000)) << log.lines.join('\n').toStdString();
    for (int a = 1; a <= 3; ++a)
        EXPECT_EQ(log.lines.filter(QRegularExpression(QStringLiteral("^SocketHelper: 2 more refusals of [:f]*127\\.2\\.0\\.%1 ").arg(a))).size(), 1)
            << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.lines.size(), 3 * RefusalLog::kLoggedPerWindow + 3) << log.lines.join('\n').toStdString();
}

// While eight connections are held, further ones are refused with a few lines.
TEST_F(SocketBoundsTest, RefusalsWhileEightAreConnectedAreCounted)
{
    WarningLog log;
    start();
    server->refusal_log()->setWindow(20000);
    std::vector<std::unique_ptr<AppClient>> held;
    for (int i = 0; i < SocketHelper::kMaxConnections; ++i)
        held.push_back(client());
    for (int i = 0; i < 100; ++i) {
        AppClient more;
        ASSERT_TRUE(more.connect_to(server->server_port()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return more.socket.state() == QAbstractSocket::UnconnectedState; }, 3000));
    }
    // The minute ends.
    server->refusal_log()->setWindow(1);
    ASSERT_TRUE(run_until([&] { return log.count("more refusals") == 1; }, 5000)) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.count("- already 8 connections"), 3) << log.lines.join('\n').toStdString();
    EXPECT_EQ(log.count("97 more refusals of"), 1) << log.lines.join('\n').toStdString();
    EXPECT_EQ(server->connection_count(), SocketHelper::kMaxConnections);
}
