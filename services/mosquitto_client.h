#pragma once
// A small adapter over libmosquitto for a client driven by the caller's event
// loop: non-blocking connect, the socket to watch, and one call per readiness.
// The callbacks run inside the loop calls, on the caller's thread.
#include <QByteArray>
#include <QString>

#include <functional>

struct mosquitto;
struct mosquitto_message;

namespace kv_mqtt {

class MosquittoClient
{
public:
    enum class Protocol { V5, V311 };

    struct Callbacks {
        std::function<void(int rc)> connected;      // CONNACK arrived; 0 accepted
        std::function<void(int rc)> disconnected;   // the connection ended
        std::function<void(const QString &topic, const QByteArray &payload)> message;
        std::function<void(int mid)> subscribed;
        std::function<void(int mid)> unsubscribed;
    };

    explicit MosquittoClient(Callbacks callbacks);
    ~MosquittoClient();
    MosquittoClient(const MosquittoClient &) = delete;
    MosquittoClient &operator=(const MosquittoClient &) = delete;

    // Starts a connection with a fresh session under that client id (plain
    // MQTT, no credentials). With MQTT 5 the broker is told the largest packet
    // this client takes (`maxPacketBytes`): a broker that keeps to it never
    // sends a larger one. 0 or a libmosquitto error code.
    int connect(const QString &host, int port, const QString &clientId, int keepaliveSeconds, Protocol protocol,
                quint32 maxPacketBytes);
    int subscribe(const QString &topic, int qos);
    int unsubscribe(const QString &topic);
    int disconnect();
    // Drops the connection at once, without a word to the broker.
    void reset();

    int socket() const;
    bool wantWrite() const;
    int loopRead();
    // Bytes of the broker wait on the socket.
    bool readable() const;
    int loopWrite();
    int loopMisc();

    static QString errorText(int rc);
    // A CONNACK code that says the broker does not speak the protocol asked for.
    static bool refusesProtocol(int rc);

private:
    static void onConnect(struct mosquitto *, void *self, int rc);
    static void onDisconnect(struct mosquitto *, void *self, int rc);
    static void onMessage(struct mosquitto *, void *self, const ::mosquitto_message *message);
    static void onSubscribe(struct mosquitto *, void *self, int mid, int, const int *);
    static void onUnsubscribe(struct mosquitto *, void *self, int mid);
    void setCallbacks();
    int keepConnectProperties(int port, int keepaliveSeconds, quint32 maxPacketBytes);

    Callbacks m_callbacks;
    struct mosquitto *m_client = nullptr;
};

} // namespace kv_mqtt
