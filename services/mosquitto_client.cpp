#include "services/mosquitto_client.h"

#include <mosquitto.h>

#include <QDebug>
#include <cerrno>
#include <cstring>
#include <mutex>

namespace kv_mqtt {

namespace {

void init_library()
{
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

void MosquittoClient::setCallbacks()
{
    mosquitto_connect_callback_set(m_client, &MosquittoClient::onConnect);
    mosquitto_disconnect_callback_set(m_client, &MosquittoClient::onDisconnect);
    mosquitto_message_callback_set(m_client, &MosquittoClient::onMessage);
    mosquitto_subscribe_callback_set(m_client, &MosquittoClient::onSubscribe);
    mosquitto_unsubscribe_callback_set(m_client, &MosquittoClient::onUnsubscribe);
}

int MosquittoClient::connect(const QString &host, int port, const QString &clientId, int keepaliveSeconds)
{
    if (!m_client)
        return MOSQ_ERR_NOMEM;
    const QByteArray id = clientId.toUtf8();
    int rc = mosquitto_reinitialise(m_client, id.constData(), true, this);
    if (rc != MOSQ_ERR_SUCCESS)
        return rc;
    setCallbacks();
    return mosquitto_connect_async(m_client, host.toUtf8().constData(), port, keepaliveSeconds);
}

int MosquittoClient::reconnect()
{
    return m_client ? mosquitto_reconnect_async(m_client) : MOSQ_ERR_NOMEM;
}

int MosquittoClient::subscribe(const QString &topic, int qos)
{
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

int MosquittoClient::loopWrite()
{
    return m_client ? mosquitto_loop_write(m_client, 1) : MOSQ_ERR_NOMEM;
}

int MosquittoClient::loopMisc()
{
    return m_client ? mosquitto_loop_misc(m_client) : MOSQ_ERR_NOMEM;
}

QString MosquittoClient::errorText(int rc)
{
    if (rc == MOSQ_ERR_ERRNO)
        return QString::fromLocal8Bit(std::strerror(errno));
    return QString::fromUtf8(mosquitto_strerror(rc));
}

void MosquittoClient::onConnect(struct mosquitto *, void *self, int rc)
{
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
