/*
 * Wraps one libmosquitto handle and turns its C callbacks into std::function calls. The object
 * passes itself to the library as user data, and the static handlers cast it back to reach the
 * stored callbacks. connect() resets the handle and starts a connection; from then on the caller
 * must keep running the read, write and misc loop calls, inside which the handlers fire. When no
 * handle could be made, the calls that return a library code answer MOSQ_ERR_NOMEM.
 */
#include "services/mosquitto_client.h"

#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <QDebug>
#include <cerrno>
#include <cstring>
#include <mutex>

#include <poll.h>

namespace kv_mqtt {

namespace {

void init_library()
{
    // The library wants its global set-up before any other call; call_once runs it a single time
    // however many clients are built, even from several threads.
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

MosquittoClient *client_of(void *self)
{
    return static_cast<MosquittoClient *>(self);
}

} // namespace

MosquittoClient::MosquittoClient(Callbacks callbacks)
    : m_callbacks(std::move(callbacks))
{
    init_library();
    // A null id lets the library choose one and is allowed only with a clean session, hence the
    // true. connect() puts the real id in later.
    m_client = mosquitto_new(nullptr, true, this);
    if (!m_client)
        qWarning() << "mqtt: no client:" << std::strerror(errno);
    else
        setCallbacks();
}

MosquittoClient::~MosquittoClient()
{
    if (m_client)
        mosquitto_destroy(m_client);
}

// Needed after every successful mosquitto_reinitialise, which clears the handlers along with the
// rest of the handle's state.
void MosquittoClient::setCallbacks()
{
    mosquitto_connect_callback_set(m_client, &MosquittoClient::onConnect);
    mosquitto_disconnect_callback_set(m_client, &MosquittoClient::onDisconnect);
    mosquitto_message_callback_set(m_client, &MosquittoClient::onMessage);
    mosquitto_subscribe_callback_set(m_client, &MosquittoClient::onSubscribe);
    mosquitto_unsubscribe_callback_set(m_client, &MosquittoClient::onUnsubscribe);
}

int MosquittoClient::connect(const QString &host, int port, const QString &clientId, int keepaliveSeconds,
                             Protocol protocol, quint32 maxPacketBytes)
{
    if (!m_client)
        return MOSQ_ERR_NOMEM;
    const QByteArray id = clientId.toUtf8();
    // Closes any connection still open and resets the options too, so the protocol choice has to
    // follow it.
    int rc = mosquitto_reinitialise(m_client, id.constData(), true, this);
    if (rc != MOSQ_ERR_SUCCESS)
        return rc;
    setCallbacks();
    // V311 needs no option, being the library's default.
    if (protocol == Protocol::V5) {
        rc = mosquitto_int_option(m_client, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        if (rc == MOSQ_ERR_SUCCESS)
            rc = keepConnectProperties(port, keepaliveSeconds, maxPacketBytes);
        if (rc != MOSQ_ERR_SUCCESS)
            return rc;
    }
    // Success means only that the attempt has begun; the broker's answer comes through the
    // connected callback. The temporary host bytes live until the call returns.
    return mosquitto_connect_async(m_client, host.toUtf8().constData(), port, keepaliveSeconds);
}

int MosquittoClient::keepConnectProperties(int port, int keepaliveSeconds, quint32 maxPacketBytes)
{
    mosquitto_property *properties = nullptr;
    int rc = mosquitto_property_add_int32(&properties, MQTT_PROP_MAXIMUM_PACKET_SIZE, maxPacketBytes);
    if (rc != MOSQ_ERR_SUCCESS)
        return rc;
    // libmosquitto takes CONNECT properties only with its blocking connect,
    // whose TCP connect could hold the event loop for minutes. That call keeps
    // the properties for every later connection of the client before it looks
    // at the host, so without a host it keeps them and connects nowhere; the
    // non-blocking connect then sends them.
    rc = mosquitto_connect_bind_v5(m_client, nullptr, port, keepaliveSeconds, nullptr, properties);
    mosquitto_property_free_all(&properties);
    // MOSQ_ERR_INVAL is the expected answer to the null host and counts as success; other
    // failures, such as lack of memory, are passed on.
    return rc == MOSQ_ERR_INVAL ? MOSQ_ERR_SUCCESS : rc;
}

int MosquittoClient::subscribe(const QString &topic, int qos)
{
    // The null argument discards the message id, so a caller cannot match it with the one given to
    // the subscribed callback.
    return m_client ? mosquitto_subscribe(m_client, nullptr, topic.toUtf8().constData(), qos) : MOSQ_ERR_NOMEM;
}

int MosquittoClient::unsubscribe(const QString &topic)
{
    return m_client ? mosquitto_unsubscribe(m_client, nullptr, topic.toUtf8().constData()) : MOSQ_ERR_NOMEM;
}

int MosquittoClient::disconnect()
{
    return m_client ? mosquitto_disconnect(m_client) : MOSQ_ERR_NOMEM;
}

void MosquittoClient::reset()
{
    if (m_client && mosquitto_reinitialise(m_client, nullptr, true, this) == MOSQ_ERR_SUCCESS)
        setCallbacks();
}

int MosquittoClient::socket() const
{
    // -1 is also the library's answer when there is no connection, so callers need only test for a
    // negative value.
    return m_client ? mosquitto_socket(m_client) : -1;
}

bool MosquittoClient::wantWrite() const
{
    return m_client && mosquitto_want_write(m_client);
}

int MosquittoClient::loopRead()
{
    return m_client ? mosquitto_loop_read(m_client, 1) : MOSQ_ERR_NOMEM;
}

bool MosquittoClient::readable() const
{
    // The zero timeout makes this a pure check that never waits. POLLIN is tested by itself
    // because poll also counts a socket that has only an error to report.
    pollfd ready{socket(), POLLIN, 0};
    return ready.fd >= 0 && ::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN);
}

int MosquittoClient::loopWrite()
{
    return m_client ? mosquitto_loop_write(m_client, 1) : MOSQ_ERR_NOMEM;
}

int MosquittoClient::loopMisc()
{
    // Handles the keepalive, which no socket event prompts, so it must be called at regular
    // intervals.
    return m_client ? mosquitto_loop_misc(m_client) : MOSQ_ERR_NOMEM;
}

QString MosquittoClient::errorText(int rc)
{
    // errno holds the reason only until another call changes it, so ask for the text right after
    // the failure.
    if (rc == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString::fromUtf8(mosquitto_strerror(rc));
}

bool MosquittoClient::refusesProtocol(int rc)
{
    // A 3.1.1 broker answers an MQTT 5 CONNECT with its own code 1, which
    // libmosquitto hands on as the MQTT 5 code.
    return rc == MQTT_RC_UNSUPPORTED_PROTOCOL_VERSION || rc == CONNACK_REFUSED_PROTOCOL_VERSION;
}

void MosquittoClient::onConnect(struct mosquitto *, void *self, int rc)
{
    // Calling an empty std::function throws, so each handler first tests that its callback was
    // set.
    if (client_of(self)->m_callbacks.connected)
        client_of(self)->m_callbacks.connected(rc);
}

void MosquittoClient::onDisconnect(struct mosquitto *, void *self, int rc)
{
    if (client_of(self)->m_callbacks.disconnected)
        client_of(self)->m_callbacks.disconnected(rc);
}

void MosquittoClient::onMessage(struct mosquitto *, void *self, const ::mosquitto_message *message)
{
    if (!client_of(self)->m_callbacks.message || !message)
        return;
    const QString topic = QString::fromUtf8(message->topic ? message->topic : "");
    // Copies the bytes, since the library frees the message after this handler. An empty message
    // may have a null payload, which gives an empty array.
    const QByteArray payload(static_cast<const char *>(message->payload), message->payloadlen);
    client_of(self)->m_callbacks.message(topic, payload);
}

void MosquittoClient::onSubscribe(struct mosquitto *, void *self, int mid, int, const int *)
{
    if (client_of(self)->m_callbacks.subscribed)
        client_of(self)->m_callbacks.subscribed(mid);
}

void MosquittoClient::onUnsubscribe(struct mosquitto *, void *self, int mid)
{
    if (client_of(self)->m_callbacks.unsubscribed)
        client_of(self)->m_callbacks.unsubscribed(mid);
}

} // namespace kv_mqtt
