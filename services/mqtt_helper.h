#pragma once
// The voice-assistant MQTT client. After a login with both ids it connects to
// the broker (setting mqtt_broker_address, plain MQTT without credentials) as
// "Z7!" + m_id + "!k_id." + k_id, subscribes to "k_id." + k_id at QoS 0 on
// every connect, and hands the words of each message to the main window. While
// the connection is wished it reconnects after a lost or failed connection,
// first after 100 ms and then with doubling pauses up to 10 s.
//
// It connects with MQTT 5 and tells the broker the largest packet it takes
// (kMaxPacket), so that a broker that keeps to it never sends a message larger
// than the client reads; a broker without MQTT 5 is spoken to in 3.1.1. A
// message of more than kMaxPayload bytes is dropped. The messages that arrive
// together are handed on in one turn of the event loop (at most
// kPacketsPerTurn), so that the window can keep the last of a burst.
//
// libmosquitto is driven from the event loop of this object's thread: its
// socket on notifiers, its housekeeping on a timer that runs only while
// connected.
#include <QByteArray>
#include <QObject>
#include <QString>

#include "services/mosquitto_client.h"

#include <memory>

class QSocketNotifier;
class QTimer;

class mqttHelper : public QObject
{
    Q_OBJECT
public:
    static constexpr quint16 kBrokerPort = 1883;
    static constexpr int kMaxPayload = 4096;
    // A message of kMaxPayload bytes with its topic, header and properties.
    static constexpr quint32 kMaxPacket = kMaxPayload + 1024;
    static constexpr int kPacketsPerTurn = 32;

    explicit mqttHelper(QObject *parent = nullptr, quint16 port = kBrokerPort);
    ~mqttHelper() override;

    void setConnectMQTT(bool wish);
    void connectMQTT();
    void disConnServer();

    bool isConnected() const { return m_connected; }
    QString clientId() const { return m_client_id; }
    // The pause before reconnection attempt n (0 the first after a loss).
    static int reconnectDelayMs(int attempt);

signals:
    void mqttHelperToMain(const QString &word);
    void mqttConnSuccess();
    void mqttDisConnect();

public slots:
    void onConnect();
    void onDisconnect();
    void received(const QString &topic, const QByteArray &payload);
    void error(int code);
    void subscribed(const QString &topic, int qos);
    void unsubscribed(const QString &topic);
    void pingresp();

private:
    // A connection under the ids taken (m_client_id, m_topic) at m_host.
    void openConnection();
    void readBurst();
    void attachSocket();
    void detachSocket();
    void afterLoop(int rc);
    void updateWriteWish();
    void connectionLost();
    void scheduleReconnect();
    void reconnectNow();

    std::unique_ptr<kv_mqtt::MosquittoClient> m_client;
    quint16 m_port;
    bool m_wish = false;
    bool m_connected = false;
    bool m_lost = false;
    int m_attempt = 0;
    QString m_host;
    kv_mqtt::MosquittoClient::Protocol m_protocol = kv_mqtt::MosquittoClient::Protocol::V5;
    bool m_refused_v5 = false;
    QString m_client_id;
    QString m_topic;
    QSocketNotifier *m_read = nullptr;
    QSocketNotifier *m_write = nullptr;
    QTimer *m_misc = nullptr;
    QTimer *m_reconnect = nullptr;
};
