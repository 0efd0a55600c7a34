#pragma once
// An MQTT publisher of the test's own, straight on libmosquitto.
#include <mosquitto.h>

#include <QByteArray>
#include <QList>
#include <QString>

class TestPublisher
{
public:
    explicit TestPublisher(quint16 port)
    {
        mosquitto_lib_init();
        m_client = mosquitto_new("kv-test-publisher", true, nullptr);
        m_ok = m_client && mosquitto_connect(m_client, "127.0.0.1", port, 10) == MOSQ_ERR_SUCCESS;
    }
    ~TestPublisher()
    {
        if (m_client) {
            mosquitto_disconnect(m_client);
            // Gives the DISCONNECT packet a chance to leave before the client is destroyed.
            mosquitto_loop(m_client, 50, 1);
            mosquitto_destroy(m_client);
        }
    }
    bool ok() const { return m_ok; }

    bool publish(const QString &topic, const QByteArray &payload)
    {
        if (!m_ok)
            return false;
        const int rc = mosquitto_publish(m_client, nullptr, topic.toUtf8().constData(), payload.size(), payload.constData(), 0, false);
        mosquitto_loop(m_client, 10, 1);
        return rc == MOSQ_ERR_SUCCESS;
    }

    // Sends all at once: they reach the broker, and its subscribers, together.
    bool publishAll(const QString &topic, const QList<QByteArray> &payloads)
    {
        if (!m_ok)
            return false;
        for (const QByteArray &payload : payloads) {
            if (mosquitto_publish(m_client, nullptr, topic.toUtf8().constData(), payload.size(), payload.constData(), 0,
                                  false) != MOSQ_ERR_SUCCESS)
                return false;
        }
        // A payload of several MiB needs many rounds; 1000 rounds of up to 10 ms limit the wait to
        // about ten seconds.
        for (int i = 0; i < 1000 && mosquitto_want_write(m_client); ++i)
            mosquitto_loop(m_client, 10, 1);
        return !mosquitto_want_write(m_client);
    }

private:
    struct mosquitto *m_client = nullptr;
    bool m_ok = false;
};
