/*
 * Runs mqttHelper against a broker on this machine and checks it from both ends: the signals it
 * emits and the lines the broker logs. The fixture starts the broker first, because the helper is
 * given its port, and leaves the helper idle until a test calls setConnectMQTT(true). Signals and
 * log lines both arrive through the event loop, so the tests wait for them instead of reading them
 * straight after a call. To show that something does not arrive, they send a second message after
 * it and wait for that one.
 */
#include "services/mqtt_helper.h"
#include "services/voice_ids.h"
#include "tests/services/common/services_fixture.h"
#include "tests/services/mqtt/broker_311.h"
#include "tests/services/mqtt/local_broker.h"
#include "tests/services/mqtt/test_publisher.h"

#include <QSignalSpy>
#include <QSocketNotifier>

class MqttHelperTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        broker = std::make_unique<LocalBroker>(dir.path());
        ASSERT_TRUE(broker->start()) << broker->log().constData();
        settings({{QStringLiteral("mqtt_broker_address"), QStringLiteral("127.0.0.1")}});
        // These two ids make up the client id Z7!12!k_id.34 and the topic k_id.34, which the tests
        // look for in the broker's log.
        kv_voice::m_id = 12;
        kv_voice::k_id = 34;
        helper = std::make_unique<mqttHelper>(nullptr, broker->port());
        words = std::make_unique<QSignalSpy>(helper.get(), &mqttHelper::mqttHelperToMain);
    }
    void TearDown() override
    {
        // The helper goes before the broker, so that stopping the broker cannot set off a
        // reconnection.
        helper.reset();
        broker.reset();
        ServicesTest::TearDown();
    }

    // The number of times counts from the broker's last start, because start() clears the log:
    // after a restart, 1 is right again. The SUBACK line holds the fixture's ids, so a login under
    // other ids needs a wait of its own.
    bool connectAndSubscribe(int times = 1)
    {
        return broker->waitForLog("New client connected from 127.0.0.1", 5000, times)
            && broker->waitForLog("Sending SUBACK to Z7!12!k_id.34", 5000, times);
    }

    // Takes the first argument of each recorded signal, in the order of emission, so a comparison
    // checks the order of the words too.
    QStringList wordsSoFar() const
    {
        QStringList seen;
        for (const QList<QVariant> &call : *words)
            seen << call.first().toString();
        return seen;
    }

    std::unique_ptr<LocalBroker> broker;
    std::unique_ptr<mqttHelper> helper;
    std::unique_ptr<QSignalSpy> words;
};

TEST_F(MqttHelperTest, ConnectsUnderTheLoginIdsAndHandsOnTheWords)
{
    helper->setConnectMQTT(true);
    ASSERT_TRUE(connectAndSubscribe()) << broker->log().constData();
    EXPECT_TRUE(broker->log().contains(" as Z7!12!k_id.34 "));
    EXPECT_TRUE(broker->log().contains("Z7!12!k_id.34 0 k_id.34")); // topic at QoS 0
    EXPECT_TRUE(helper->isConnected());

    TestPublisher publisher(broker->port());
    ASSERT_TRUE(publisher.ok());
    const QString topic = QStringLiteral("k_id.34");
    struct Case {
        QByteArray payload;
        QStringList words;
    };
    // The color comes before the comm: the first case gives "red color" and then "wave". A color
    // of "null", or none at all, adds no word. Text that is not JSON, an array at the top and
    // values that are not strings give nothing, and neither does the well-formed object padded
    // past 5 KiB.
    const Case cases[] = {
        {R"({"comm":"wave","color":"red color","status":"1","p_id":"7"})", {"red color", "wave"}},
        {R"({"comm":"static","color":"null"})", {"static"}},
        {R"({"comm":"Wave"})", {"Wave"}}, // handed on as it is; the word table matches exactly
        {"not json", {}},
        {R"(["wave"])", {}},
        {R"({"comm":"wave","color":"blue color","pad":")" + QByteArray(5 * 1024, 'x') + R"("})", {}},
        {R"({"comm":5,"color":["red color"]})", {}},
    };
    for (const Case &c : cases) {
        // Without this the greeting of the case before would end the wait below at once.
        words->clear();
        ASSERT_TRUE(publisher.publish(topic, c.payload));
        // A greeting after each case: what the case gave arrives before it.
        ASSERT_TRUE(publisher.publish(topic, R"({"comm":"hello kv","color":"null"})"));
        ASSERT_TRUE(waitFor([&] { return wordsSoFar().contains(QStringLiteral("hello kv")); })) << c.payload.left(40).constData();
        // The whole list is compared, so a stray word from a refused payload fails the case even
        // though the greeting arrived.
        EXPECT_EQ(wordsSoFar(), c.words + QStringList{QStringLiteral("hello kv")}) << c.payload.left(40).constData();
    }

    // Another topic is not read.
    words->clear();
    // The message on the other topic goes out first; if the client heard it, "wave" would stand
    // before "pulse" in the list.
    ASSERT_TRUE(publisher.publish(QStringLiteral("k_id.35"), R"({"comm":"wave"})"));
    ASSERT_TRUE(publisher.publish(topic, R"({"comm":"pulse"})"));
    ASSERT_TRUE(waitFor([&] { return words->count() >= 1; }));
    QTest::qWait(20);
    EXPECT_EQ(wordsSoFar(), QStringList{QStringLiteral("pulse")});
}

TEST_F(MqttHelperTest, BrokerRestartReconnectsAndSubscribesAgain)
{
    QSignalSpy lost(helper.get(), &mqttHelper::mqttDisConnect);
    QSignalSpy made(helper.get(), &mqttHelper::mqttConnSuccess);
    helper->setConnectMQTT(true);
    ASSERT_TRUE(connectAndSubscribe()) << broker->log().constData();
    broker->stop();
    ASSERT_TRUE(waitFor([&] { return lost.count() == 1; }));
    EXPECT_FALSE(helper->isConnected());
    QTest::qWait(150); // at least one refused attempt
    // The port is the old one and the log starts empty, so the wait that follows can only be met
    // by a new connection and a new subscription. The broker runs without persistence and does not
    // remember the subscription from before, so "blink" arrives only if the client has subscribed
    // again.
    ASSERT_TRUE(broker->start());
    ASSERT_TRUE(connectAndSubscribe()) << broker->log().constData();
    EXPECT_TRUE(waitFor([&] { return made.count() == 2; }));

    TestPublisher publisher(broker->port());
    ASSERT_TRUE(publisher.publish(QStringLiteral("k_id.34"), R"({"comm":"blink","color":"null"})"));
    EXPECT_TRUE(waitFor([&] { return words->count() == 1; }));
}

TEST_F(MqttHelperTest, LogoutUnsubscribesDisconnectsAndStaysAway)
{
    QSignalSpy lost(helper.get(), &mqttHelper::mqttDisConnect);
    helper->setConnectMQTT(true);
    ASSERT_TRUE(connectAndSubscribe()) << broker->log().constData();
    helper->setConnectMQTT(false);
    EXPECT_EQ(lost.count(), 1); // at once
    EXPECT_FALSE(helper->isConnected());
    // The helper already counts as disconnected here, yet its UNSUBSCRIBE and its orderly goodbye
    // must still reach the broker.
    ASSERT_TRUE(broker->waitForLog("Received UNSUBSCRIBE from Z7!12!k_id.34")) << broker->log().constData();
    ASSERT_TRUE(broker->waitForLog("Client Z7!12!k_id.34 disconnected")) << broker->log().constData();
    QTest::qWait(400); // longer than the first reconnection pauses
    EXPECT_EQ(broker->count("New client connected"), 1) << broker->log().constData();
    // Still one: the end of the connection, announced at the call, is not announced again later.
    EXPECT_EQ(lost.count(), 1);
    EXPECT_TRUE(helper->findChildren<QSocketNotifier *>().isEmpty()); // no closed socket left watched

    // A later login connects under its own ids.
    kv_voice::m_id = 56;
    // The same helper is used again, so this holds only if the client id and the topic are built
    // at login and not when the helper is created.
    kv_voice::k_id = 78;
    helper->setConnectMQTT(true);
    EXPECT_TRUE(broker->waitForLog("Sending SUBACK to Z7!56!k_id.78")) << broker->log().constData();
    EXPECT_TRUE(broker->log().contains("Z7!56!k_id.78 0 k_id.78"));
}

TEST_F(MqttHelperTest, NoConnectionWithoutTheWishOrTheBrokerSetting)
{
    helper->connectMQTT(); // not wished
    settings({{QStringLiteral("mqtt_broker_address"), QString()}});
    helper->setConnectMQTT(true);
    settings({{QStringLiteral("mqtt_broker_address"), QStringLiteral("broker.example.org")}});
    helper->setConnectMQTT(true);
    QTest::qWait(200);
    EXPECT_EQ(broker->count("New connection"), 0);
}

TEST_F(MqttHelperTest, RetriesWhileWishedUntilTheBrokerIsThere)
{
    broker->stop();
    helper->setConnectMQTT(true);
    // With pauses of 100 and then 200 ms the attempts fall at about 0, 100 and 300 ms, so two of
    // them lie within this wait.
    QTest::qWait(250); // refused at least twice
    ASSERT_TRUE(broker->start());
    EXPECT_TRUE(connectAndSubscribe()) << broker->log().constData();
}

TEST(MqttBackoff, ReconnectionPauses)
{
    // The pause doubles from 100 ms with each attempt and is capped at 10000: attempt 6 gives
    // 6400, and attempt 7 would give 12800 but gets 10000.
    const int pauses[] = {100, 200, 400, 800, 1600, 3200, 6400, 10000, 10000, 10000};
    for (int attempt = 0; attempt < 10; ++attempt)
        EXPECT_EQ(mqttHelper::reconnectDelayMs(attempt), pauses[attempt]) << attempt;
    // A doubling carried out this many times would overflow an int; the cap has to hold here too.
    EXPECT_EQ(mqttHelper::reconnectDelayMs(100000), 10000);
}

// The broker is told, at connect, the largest packet the client takes: a
// message past it is never sent (the broker drops it), so the client never
// reads it; one at the payload bound still arrives.
TEST_F(MqttHelperTest, TheBrokerKeepsMessagesPastThePacketBoundToItself)
{
    helper->setConnectMQTT(true);
    ASSERT_TRUE(connectAndSubscribe()) << broker->log().constData();
    // In mosquitto's log p5 is the protocol version, c1 a clean session and k60 the keepalive in
    // seconds. The version matters here, because a client can announce a packet bound only in MQTT
    // 5.
    EXPECT_TRUE(broker->log().contains(" as Z7!12!k_id.34 (p5, c1, k60)")) << broker->log().constData();

    TestPublisher publisher(broker->port());
    ASSERT_TRUE(publisher.ok());
    const QString topic = QStringLiteral("k_id.34");
    const QByteArray head = R"({"comm":"wave","color":"null","pad":")";
    // Builds a valid object of exactly the given size: the head has 37 bytes and the end 2, so a
    // size of 100 takes 61 filling bytes. The size must be at least 39.
    const auto padded = [&](int size) { return head + QByteArray(size - head.size() - 2, 'x') + "\"}"; };
    struct Case {
        int size;
        bool arrives;
    };
    // The second payload is one byte past the packet bound by itself, before the topic and the
    // header are added.
    const Case cases[] = {{mqttHelper::kMaxPayload, true}, {int(mqttHelper::kMaxPacket) + 1, false}, {8 * 1024 * 1024, false}};
    const QByteArray dropped = "Dropping too large outgoing PUBLISH for Z7!12!k_id.34";
    for (const Case &c : cases) {
        words->clear();
        // The log grows over all cases, so only the difference belongs to this one.
        const int droppedBefore = broker->count(dropped);
        ASSERT_TRUE(publisher.publishAll(topic, {padded(c.size), R"({"comm":"hello kv","color":"null"})"}));
        ASSERT_TRUE(waitFor([&] { return wordsSoFar().contains(QStringLiteral("hello kv")); })) << c.size;
        EXPECT_EQ(wordsSoFar(), (c.arrives ? QStringList{"wave"} : QStringList{}) + QStringList{"hello kv"}) << c.size;
        EXPECT_EQ(broker->count(dropped) - droppedBefore, c.arrives ? 0 : 1) << c.size << broker->log().constData();
    }
}

// Messages that arrived together are handed on in one turn of the event loop,
// up to kPacketsPerTurn, and the rest in the turns after.
TEST_F(MqttHelperTest, ABurstIsHandedOnInOneTurn)
{
    helper->setConnectMQTT(true);
    ASSERT_TRUE(connectAndSubscribe()) << broker->log().constData();
    TestPublisher publisher(broker->port());
    ASSERT_TRUE(publisher.ok());
    // Eight more than one turn may hand on, so a second turn is needed.
    const int total = mqttHelper::kPacketsPerTurn + 8;
    QList<QByteArray> burst;
    for (int i = 0; i < total; ++i)
        burst << QStringLiteral(R"({"comm":"w%1","color":"null"})").arg(i).toUtf8();
    // The whole burst waits on the client's socket before the client reads.
    QSocketNotifier *read = nullptr;
    for (QSocketNotifier *notifier : helper->findChildren<QSocketNotifier *>()) {
        if (notifier->type() == QSocketNotifier::Read)
            read = notifier;
    }
    ASSERT_NE(read, nullptr);
    // The waits below run the event loop, in which the client would otherwise read each message as
    // it came.
    read->setEnabled(false);
    ASSERT_TRUE(publisher.publishAll(QStringLiteral("k_id.34"), burst));
    ASSERT_TRUE(broker->waitForLog("Sending PUBLISH to Z7!12!k_id.34", 5000, total));
    QTest::qWait(100);
    EXPECT_EQ(words->count(), 0);
    read->setEnabled(true);
    // One pass of the event loop stands for one turn: it must hand on the full share, and the
    // eight left over must still be waiting.
    QCoreApplication::processEvents();
    EXPECT_EQ(words->count(), mqttHelper::kPacketsPerTurn);
    ASSERT_TRUE(waitFor([&] { return words->count() == total; }));
    EXPECT_EQ(wordsSoFar().first(), QStringLiteral("w0"));
    EXPECT_EQ(wordsSoFar().last(), QStringLiteral("w%1").arg(total - 1));
}

// The client asks for MQTT 5, announcing its packet bound (Maximum Packet
// Size, property 0x27, four bytes); a broker that knows only 3.1.1 refuses
// that, and the client connects again in 3.1.1 and hears its words.
TEST_F(MqttHelperTest, ABrokerWithoutMqtt5IsSpokenToIn311)
{
    Broker311 old(R"({"comm":"wave","color":"null"})");
    ASSERT_NE(old.port(), 0);
    // A client of its own, since the fixture's helper is bound to the port of the mosquitto
    // broker.
    mqttHelper client(nullptr, old.port());
    QSignalSpy heard(&client, &mqttHelper::mqttHelperToMain);
    client.setConnectMQTT(true);
    ASSERT_TRUE(waitFor([&] { return heard.count() == 1; }));
    EXPECT_EQ(heard.first().first().toString(), QStringLiteral("wave"));
    ASSERT_EQ(old.connects.size(), 2);
    EXPECT_EQ(old.connects.at(0).level, 5);
    const quint32 bound = mqttHelper::kMaxPacket;
    // The identifier, then the bound with its highest byte first, as MQTT writes integers:
    // 0x00012345 would become 27 00 01 23 45. The length is passed along below because the array
    // has no terminator and may hold zero bytes.
    const char property[] = {0x27, char(bound >> 24), char(bound >> 16), char(bound >> 8), char(bound)};
    EXPECT_TRUE(old.connects.at(0).properties.contains(QByteArray(property, 5))) << old.connects.at(0).properties.toHex().constData();
    // Level 4 is how a CONNECT packet names MQTT 3.1.1.
    EXPECT_EQ(old.connects.at(1).level, 4);
    EXPECT_TRUE(client.isConnected());
}
