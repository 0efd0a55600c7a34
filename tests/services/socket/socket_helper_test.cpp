// The phone-app server against real clients on loopback: greetings, framing
// and reassembly, the message kinds, command 10, answers to the asker, and
// which peers are served.
#include "services/socket_helper.h"

#include "tests/services/common/app_server_fixture.h"

#include <QHostInfo>
#include <QSignalSpy>

#include <memory>

namespace {

class SocketHelperTest : public AppServerTest
{
protected:
    // The command numbers handed on so far.
    static QList<int> commands(QSignalSpy &spy)
    {
        QList<int> out;
        for (const QList<QVariant> &args : spy)
            out << args.at(0).toMap().value("command").toInt();
        spy.clear();
        return out;
    }
};

TEST_F(SocketHelperTest, GreetingCarriesTheCodeUnlessItIsNull)
{
    const QByteArray prefix = "Z7RGB!1.0.0!" + QHostInfo::localHostName().toUtf8();
    start();
    const struct {
        const char *code;
        QByteArray expected;
    } cases[] = {
        {nullptr, prefix + "!7315&"},  // the default of the setting
        {"4242", prefix + "!4242&"},
        {"null", prefix + "&"},
        {"", prefix + "!&"},
    };
    for (const auto &c : cases) {
        if (c.code)
            server->setPasswordString(QString::fromUtf8(c.code));
        AppClient app;
        ASSERT_TRUE(app.connect_to(server->server_port()));
        EXPECT_EQ(app.read_frames(1), c.expected) << (c.code ? c.code : "default");
    }
}

TEST_F(SocketHelperTest, DefaultCodeComesFromTheSetting)
{
    settings({{"default_app_password", "1234"}});
    start();
    AppClient app;
    ASSERT_TRUE(app.connect_to(server->server_port()));
    EXPECT_TRUE(app.read_frames(1).endsWith("!1234&"));
}

TEST_F(SocketHelperTest, PiecesAreReassembledAcrossWrites)
{
    start();
    QSignalSpy spy(server.get(), &SocketHelper::socketHelperSendData);
    auto app = client();

    const QByteArray one = QByteArray("{\"command\": 99, \"Data\": {\"mode\": 1}}").toBase64() + '&';
    const QByteArray two = QByteArray("{\"command\": \"2\"}").toBase64() + '&';
    const QByteArray three = QByteArray("{\"command\": 30}").toBase64();
    app->send(one + two + one);
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.size() >= 3; }, 3000));
    EXPECT_EQ(commands(spy), (QList<int>{99, 2, 99}));

    // The third lacks its end mark: it waits, and runs when the mark arrives.
    app->send(one + two + three.left(5));
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.size() >= 2; }, 3000));
    app->read_for(50);
    EXPECT_EQ(commands(spy), (QList<int>{99, 2}));
    app->send(three.mid(5) + "&");
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.size() >= 1; }, 3000));
    EXPECT_EQ(commands(spy), QList<int>{30});
}

TEST_F(SocketHelperTest, OversizedPieceIsDroppedAndTheConnectionStillServed)
{
    start();
    QSignalSpy spy(server.get(), &SocketHelper::socketHelperSendData);
    auto app = client();
    app->send(QByteArray(9000, 'A'));
    app->read_for(100);
    app->send(QByteArray(500, 'A') + "&");  // the end of the oversized piece
    app->send_json("{\"command\": 76}");
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.size() >= 1; }, 3000));
    app->read_for(50);
    EXPECT_EQ(commands(spy), QList<int>{76});
    EXPECT_EQ(app->socket.state(), QAbstractSocket::ConnectedState);
}

TEST_F(SocketHelperTest, CommandTenEndsItsBatchAndSendsNothing)
{
    start();
    QSignalSpy spy(server.get(), &SocketHelper::socketHelperSendData);
    auto app = client();
    app->send(QByteArray("{\"command\": 10}").toBase64() + '&' +
              QByteArray("{\"command\": 99, \"Data\": {\"mode\": 3}}").toBase64() + '&');
    EXPECT_TRUE(app->read_for(200).isEmpty());
    EXPECT_TRUE(spy.isEmpty());
    // The connection goes on.
    app->send_json("{\"command\": 76}");
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.size() >= 1; }, 3000));
}

TEST_F(SocketHelperTest, MusicTextsBecomeTheirMaps)
{
    start();
    QSignalSpy spy(server.get(), &SocketHelper::socketHelperSendData);
    auto app = client();
    const struct {
        QByteArray text;
        QVariantMap data;
    } cases[] = {
        {"07,45", {{"Volume", "45"}, {"Status", "1"}}},
        {"07", {{"Volume", "0"}, {"Status", "1"}}},
        {"07,x9", {{"Volume", "9"}, {"Status", "1"}}},
        {"07,stop@@", {{"Status", "0"}}},
    };
    for (const auto &c : cases) {
        app->send_json(c.text);
        ASSERT_TRUE(QTest::qWaitFor([&] { return spy.size() >= 1; }, 3000)) << c.text.constData();
        const QVariantMap map = spy.takeFirst().at(0).toMap();
        EXPECT_EQ(map.value("command").toString(), "7") << c.text.constData();
        EXPECT_EQ(map.value("Data").toMap(), c.data) << c.text.constData();
    }
}

TEST_F(SocketHelperTest, NotJsonIsSkippedAndTheRestOfTheReadHandled)
{
    start();
    QSignalSpy spy(server.get(), &SocketHelper::socketHelperSendData);
    auto app = client();
    app->send(QByteArray("{not json").toBase64() + "&" + QByteArray("[1,2]").toBase64() + "&" +
              QByteArray("{\"command\": 0}").toBase64() + "&");
    ASSERT_TRUE(QTest::qWaitFor([&] { return spy.size() >= 1; }, 3000));
    EXPECT_EQ(commands(spy), QList<int>{0});
}

TEST_F(SocketHelperTest, EachClientGetsItsOwnAnswer)
{
    start();
    // The window's part: answer command 0 with the asker's own mark.
    QObject::connect(server.get(), &SocketHelper::socketHelperSendData, server.get(), [this](const QVariantMap &map) {
        server->respondsString("answer " + map.value("Data").toMap().value("who").toString());
    });
    auto first = client();
    auto second = client();
    first->send_json("{\"command\": 0, \"Data\": {\"who\": \"first\"}}");
    EXPECT_EQ(first->read_frames(1), kv_services::encode_frame("answer first"));
    second->send_json("{\"command\": 0, \"Data\": {\"who\": \"second\"}}");
    EXPECT_EQ(second->read_frames(1), kv_services::encode_frame("answer second"));
    EXPECT_TRUE(first->read_for(100).isEmpty());

    // An answer with no asking connection goes nowhere.
    server->respondsString("stray");
    EXPECT_TRUE(first->read_for(50).isEmpty());
    EXPECT_TRUE(second->read_for(1).isEmpty());
}

TEST_F(SocketHelperTest, OtherProgramIsObeyedOnlyFromThisComputer)
{
    start();
    QSignalSpy peer(server.get(), &SocketHelper::socketHelperCloseDevice);
    QSignalSpy app(server.get(), &SocketHelper::socketHelperSendData);
    auto local = client();
    local->send_json("{\"KV\": \"HALVION\", \"Close\": \"15\"}");
    ASSERT_TRUE(QTest::qWaitFor([&] { return peer.size() >= 1; }, 3000));
    EXPECT_EQ(peer.takeFirst().at(0).toMap().value("Close").toString(), "15");

    // The same from a peer judged to be on the local network.
    server->setPeerClassifier([](const QHostAddress &) { return kv_services::PeerClass::Local; });
    auto lan = client();
    lan->send_json("{\"KV\": \"HALVION\", \"Close\": \"15\"}");
    lan->send_json("{\"command\": 76}");
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.size() >= 1; }, 3000));
    EXPECT_TRUE(peer.isEmpty());
    EXPECT_EQ(commands(app), QList<int>{76});  // never taken as a phone-app command either
}

TEST_F(SocketHelperTest, PeersOutsideTheLocalNetworkAndTooManyConnectionsAreClosed)
{
    start();
    server->setPeerClassifier([](const QHostAddress &) { return kv_services::PeerClass::Outside; });
    AppClient outside;
    ASSERT_TRUE(outside.connect_to(server->server_port()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return outside.socket.state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(outside.received.isEmpty());
    server->setPeerClassifier(nullptr);

    std::vector<std::unique_ptr<AppClient>> clients;
    for (int i = 0; i < SocketHelper::kMaxConnections; ++i)
        clients.push_back(client());
    EXPECT_EQ(server->connection_count(), SocketHelper::kMaxConnections);
    AppClient ninth;
    ASSERT_TRUE(ninth.connect_to(server->server_port()));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ninth.socket.state() == QAbstractSocket::UnconnectedState; }, 3000));
    // A closed one makes room again.
    clients.front()->socket.disconnectFromHost();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server->connection_count() < SocketHelper::kMaxConnections; }, 3000));
    clients.push_back(client());
    EXPECT_EQ(server->connection_count(), SocketHelper::kMaxConnections);
}

TEST(PeerAddress, ClassifiesByRange)
{
    using kv_services::PeerClass;
    const struct {
        const char *address;
        PeerClass expected;
    } cases[] = {
        {"127.0.0.1", PeerClass::Loopback},
        {"127.8.9.10", PeerClass::Loopback},
        {"::1", PeerClass::Loopback},
        {"10.0.0.1", PeerClass::Local},
        {"10.255.255.254", PeerClass::Local},
        {"172.16.0.1", PeerClass::Local},
        {"172.31.255.254", PeerClass::Local},
        {"172.32.0.1", PeerClass::Outside},
        {"172.15.255.255", PeerClass::Outside},
        {"192.168.1.20", PeerClass::Local},
        {"192.169.0.1", PeerClass::Outside},
        {"169.254.3.4", PeerClass::Local},
        {"fe80::1", PeerClass::Local},
        {"fe80::1%1", PeerClass::Local},
        {"fd12:3456::1", PeerClass::Local},
        {"fc00::1", PeerClass::Local},
        {"8.8.8.8", PeerClass::Outside},
        {"2001:db8::1", PeerClass::Outside},
        {"::ffff:192.168.1.5", PeerClass::Local},
        {"::ffff:127.0.0.1", PeerClass::Loopback},
        {"::ffff:8.8.8.8", PeerClass::Outside},
        {"0.0.0.0", PeerClass::Outside},
    };
    for (const auto &c : cases)
        EXPECT_EQ(kv_services::classify_peer(QHostAddress(QLatin1String(c.address))), c.expected) << c.address;
}

TEST(SocketFrames, AnswerTextIsTheCollapsedIndentedJson)
{
    EXPECT_EQ(kv_services::simplified_json({{"Data", QVariantMap{{"Pattern_count", 3}}}}),
              "{ \"Data\": { \"Pattern_count\": 3 } }");
    EXPECT_EQ(kv_services::simplified_json({{"KV", "Pellix"}, {"Close", "3"}}), "{ \"Close\": \"3\", \"KV\": \"Pellix\" }");
}


TEST(SocketFrames, ReaderKeepsPiecesAcrossFeedsAndDiscardsOversizedOnes)
{
    kv_services::FrameReader reader;
    EXPECT_EQ(reader.feed("ab&c"), QList<QByteArray>{"ab"});
    EXPECT_EQ(reader.feed("d&&e"), (QList<QByteArray>{"cd", ""}));
    EXPECT_EQ(reader.pending(), 1);
    // Too long, whether its end comes in the same read or a later one.
    EXPECT_EQ(reader.feed(QByteArray(8190, 'x') + "&ok&"), (QList<QByteArray>{"e" + QByteArray(8190, 'x'), "ok"}));
    EXPECT_EQ(reader.feed(QByteArray(8192, 'x') + "&ok&"), QList<QByteArray>{"ok"});
    EXPECT_TRUE(reader.feed(QByteArray(5000, 'x')).isEmpty());
    EXPECT_TRUE(reader.feed(QByteArray(5000, 'x')).isEmpty());
    EXPECT_EQ(reader.pending(), 0);
    EXPECT_TRUE(reader.feed(QByteArray(5000, 'x')).isEmpty());
    EXPECT_EQ(reader.feed("x&next&"), QList<QByteArray>{"next"});
}

} // namespace
