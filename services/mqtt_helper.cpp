/*
 * Keeps one broker connection going from the Qt event loop. Socket notifiers and a timer run the
 * client's loop calls, and each result passes through afterLoop(), which either carries on or
 * declares the connection lost. A loss leads to a delayed new attempt for as long as m_wish holds.
 * The client's callbacks run inside those loop calls, so the disconnect callback only sets m_lost
 * and leaves the clean-up to the code that made the call. Accepted messages leave as
 * mqttHelperToMain signals.
 */
#include "services/mqtt_helper.h"

#include "services/service_settings.h"
#include "services/voice_ids.h"

#include <QDebug>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

constexpr int kKeepaliveSeconds = 60;
constexpr int kMiscIntervalMs = 5000;
constexpr int kFirstReconnectMs = 100;
constexpr int kMaxReconnectMs = 10000;

// A missing key and a value of another type both give an empty string, so a number under "color"
// counts as absent.
QString text_of(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

} // namespace

mqttHelper::mqttHelper(QObject *parent, quint16 port)
    : QObject(parent)
    , m_port(port)
    , m_misc(new QTimer(this))
    , m_reconnect(new QTimer(this))
{
    kv_mqtt::MosquittoClient::Callbacks callbacks;
    callbacks.connected = [this](int rc) {
        if (rc != 0 && m_protocol == kv_mqtt::MosquittoClient::Protocol::V5
            && kv_mqtt::MosquittoClient::refusesProtocol(rc)) {
            // The broker closes this connection; the next one speaks 3.1.1.
            qDebug() << "mqtt: the broker has no MQTT 5, connecting with 3.1.1";
            m_protocol = kv_mqtt::MosquittoClient::Protocol::V311;
            // Keeps afterLoop() from reporting the closing of this connection as an error; the
            // usual reconnect then opens the next one.
            m_refused_v5 = true;
            return;
        }
        if (rc != 0) {
            error(rc);
            return;
        }
        m_connected = true;
        // Only an accepted connection resets the back-off; a broker that keeps refusing is asked
        // at growing intervals.
        m_attempt = 0;
        m_misc->start();
        onConnect();
    };
    // Runs inside a library call, where tearing down would be too early. disconnect() may also
    // trigger it, which is why disConnServer() looks at the mark as well.
    callbacks.disconnected = [this](int) { m_lost = true; };
    callbacks.message = [this](const QString &topic, const QByteArray &payload) { received(topic, payload); };
    callbacks.subscribed = [this](int) { subscribed(m_topic, 0); };
    callbacks.unsubscribed = [this](int) { unsubscribed(m_topic); };
    m_client = std::make_unique<kv_mqtt::MosquittoClient>(std::move(callbacks));

    m_misc->setInterval(kMiscIntervalMs);
    connect(m_misc, &QTimer::timeout, this, [this] { afterLoop(m_client->loopMisc()); });
    m_reconnect->setSingleShot(true);
    connect(m_reconnect, &QTimer::timeout, this, &mqttHelper::reconnectNow);
    qDebug() << "mqtt init";
}

mqttHelper::~mqttHelper()
{
    // The base class would delete the notifiers only after m_client is gone and its socket closed,
    // so they must go first.
    detachSocket();
}

int mqttHelper::reconnectDelayMs(int attempt)
{
    // Doubles per failed attempt: 0 gives 100 ms, 3 gives 800, 6 gives 6400, and 7 reaches 12800,
    // cut to 10000. The loop stops at the limit, so a large count cannot overflow.
    int delay = kFirstReconnectMs;
    for (int i = 0; i < attempt && delay < kMaxReconnectMs; ++i)
        delay *= 2;
    return std::min(delay, kMaxReconnectMs);
}

void mqttHelper::setConnectMQTT(bool wish)
{
    m_wish = wish;
    if (wish)
        connectMQTT();
    else
        disConnServer();
}

void mqttHelper::connectMQTT()
{
    if (!m_wish) {
        qDebug() << "connectMQTT: not wished";
        return;
    }
    // The address is checked before anything is torn down, so an unusable setting leaves a running
    // connection as it is.
    const QString host = kv_services::read_service_settings().mqtt_broker_address;
    if (host.isEmpty()) {
        qDebug() << "connectMQTT: mqtt_broker_address not set: no connection";
        return;
    }
    // Only a literal address passes; a name such as "localhost" is turned down, so no name lookup
    // can hold up the event loop.
    if (QHostAddress(host).protocol() != QAbstractSocket::IPv4Protocol) {
        qWarning() << "connectMQTT: mqtt_broker_address is not an IPv4 address: no connection";
        return;
    }
    // The ids are taken now: a connection under earlier ids ends first.
    if (m_connected) {
        m_client->unsubscribe(m_topic);
        m_client->disconnect();
        m_connected = false;
        onDisconnect();
    }
    // A pending retry would open a second time, and the notifiers must go before the client closes
    // the socket they watch.
    m_reconnect->stop();
    m_misc->stop();
    detachSocket();
    m_attempt = 0;
    // With m_id 7 and k_id 3 the client id is "Z7!7!k_id.3" and the topic "k_id.3". Timed
    // reconnects reuse both.
    m_client_id = QStringLiteral("Z7!%1!k_id.%2").arg(kv_voice::m_id.load()).arg(kv_voice::k_id.load());
    m_topic = QStringLiteral("k_id.%1").arg(kv_voice::k_id.load());
    m_host = host;
    // Each new request tries MQTT 5 again, while timed reconnects stay with 3.1.1 once it was
    // chosen.
    m_protocol = kv_mqtt::MosquittoClient::Protocol::V5;
    m_refused_v5 = false;
    openConnection();
}

void mqttHelper::openConnection()
{
    // A mark left by the previous connection would make afterLoop() drop the new one.
    m_lost = false;
    const int rc = m_client->connect(m_host, m_port, m_client_id, kKeepaliveSeconds, m_protocol, kMaxPacket);
    if (rc != 0) {
        error(rc);
        scheduleReconnect();
        return;
    }
    attachSocket();
}

void mqttHelper::disConnServer()
{
    qDebug() << "disConnServer";
    m_reconnect->stop();
    m_misc->stop();
    if (m_connected) {
        m_client->unsubscribe(m_topic);
        m_client->disconnect();
        // Cleared before the goodbye is finished, so that connectionLost(), when the socket closes
        // later, does not announce the disconnect twice.
        m_connected = false;
        onDisconnect();
        // libmosquitto closes the socket once its goodbye is written; until
        // then the socket stays watched.
        if (m_client->socket() < 0 || m_lost) {
            m_lost = false;
            detachSocket();
        } else {
            updateWriteWish();
        }
        return;
    }
    // An attempt may still be under way without an accepted CONNACK; the notifiers go before
    // reset() closes its socket.
    detachSocket();
    m_client->reset();
}

void mqttHelper::reconnectNow()
{
    if (m_wish)
        openConnection();
}

void mqttHelper::scheduleReconnect()
{
    if (!m_wish)
        return;
    const int delay = reconnectDelayMs(m_attempt);
    ++m_attempt;
    // Starting a running timer restarts it, so there is never more than one attempt waiting.
    m_reconnect->start(delay);
}

void mqttHelper::attachSocket()
{
    detachSocket();
    const int fd = m_client->socket();
    // Without a socket there is nothing to watch, so this counts as a loss and leads to a later
    // attempt.
    if (fd < 0) {
        connectionLost();
        return;
    }
    m_read = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(m_read, &QSocketNotifier::activated, this, &mqttHelper::readBurst);
    m_write = new QSocketNotifier(fd, QSocketNotifier::Write, this);
    connect(m_write, &QSocketNotifier::activated, this, [this] { afterLoop(m_client->loopWrite()); });
    // A new notifier is enabled, and an idle socket is nearly always writable: left on, it would
    // fire without pause.
    updateWriteWish();
}

void mqttHelper::readBurst()
{
    int rc = 0;
    // The limit returns control to the event loop during a flood; unread bytes make the notifier
    // fire again. afterLoop() follows the loop because it may delete the notifiers.
    for (int packet = 0; packet < kPacketsPerTurn; ++packet) {
        rc = m_client->loopRead();
        if (rc != 0 || m_lost || !m_client->readable())
            break;
    }
    afterLoop(rc);
}

void mqttHelper::detachSocket()
{
    delete m_read;
    m_read = nullptr;
    delete m_write;
    m_write = nullptr;
}

void mqttHelper::updateWriteWish()
{
    if (m_write)
        m_write->setEnabled(m_client->wantWrite());
}

void mqttHelper::afterLoop(int rc)
{
    // The socket decides, not rc: lost, gone, or no longer the descriptor the notifier watches. A
    // non-zero rc on an unchanged socket does not end the connection.
    if (m_lost || m_client->socket() < 0 || (m_read && m_client->socket() != m_read->socket())) {
        // The broker that refused MQTT 5 ends the connection: that is no fault.
        if (rc != 0 && !std::exchange(m_refused_v5, false))
            error(rc);
        connectionLost();
        return;
    }
    updateWriteWish();
}

void mqttHelper::connectionLost()
{
    detachSocket();
    m_misc->stop();
    m_lost = false;
    // False when the broker never accepted, so mqttDisConnect is not sent for a mere failed
    // attempt.
    if (m_connected) {
        m_connected = false;
        onDisconnect();
    }
    // Comes after the signal, so a slot that withdraws the wish there also prevents the retry.
    scheduleReconnect();
}

void mqttHelper::onConnect()
{
    qDebug() << "mqtt connected as" << m_client_id;
    // Repeated on every connection, because a clean session makes the broker forget the
    // subscription. The success signal below does not wait for its acknowledgement.
    const int rc = m_client->subscribe(m_topic, 0);
    if (rc != 0)
        error(rc);
    emit mqttConnSuccess();
}

void mqttHelper::onDisconnect()
{
    qDebug() << "mqtt disconnected";
    emit mqttDisConnect();
}

void mqttHelper::received(const QString &topic, const QByteArray &payload)
{
    if (topic != m_topic) {
        qDebug() << "received() on another topic, dropped";
        return;
    }
    // Checked before the payload is logged or parsed, so an oversized one costs neither.
    if (payload.size() > kMaxPayload) {
        qDebug() << "received() payload of" << payload.size() << "bytes, dropped";
        return;
    }
    qDebug() << "received()" << QString::fromUtf8(payload);
    const QJsonDocument document = QJsonDocument::fromJson(payload);
    if (!document.isObject()) {
        qDebug() << "received() not a JSON object, dropped";
        return;
    }
    const QJsonObject message = document.object();
    qDebug() << "status:" << text_of(message, "status") << "p_id:" << text_of(message, "p_id");
    const QString color = text_of(message, "color");
    const QString comm = text_of(message, "comm");
    // Both fields share one signal, colour first: {"color":"red","comm":"on"} sends "red", then
    // "on". The text "null" stands for no colour.
    if (!color.isEmpty() && color != QLatin1String("null"))
        emit mqttHelperToMain(color);
    if (!comm.isEmpty())
        emit mqttHelperToMain(comm);
}

void mqttHelper::error(int code)
{
    qWarning() << "ERROR:" << code << kv_mqtt::MosquittoClient::errorText(code);
}

void mqttHelper::subscribed(const QString &topic, int qos)
{
    qDebug() << "subscribed" << topic << qos;
}

void mqttHelper::unsubscribed(const QString &topic)
{
    qDebug() << "unsubscribed" << topic;
}

void mqttHelper::pingresp()
{
    qDebug() << "pingresp";
}
