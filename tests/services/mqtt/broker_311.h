#pragma once
// A broker of the test's own that speaks only MQTT 3.1.1, as older brokers do:
// an MQTT 5 CONNECT is answered with the 3.1.1 refusal "unacceptable protocol
// version" and the connection closed; a 3.1.1 one is accepted, its SUBSCRIBE
// acknowledged and answered with one PUBLISH of `message` on the topic asked.
// It keeps each CONNECT's protocol level and MQTT 5 properties.
#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVector>

class Broker311
{
public:
    struct Connect {
        int level = 0;
        QByteArray properties; // MQTT 5 only
    };

    explicit Broker311(QByteArray message) : m_message(std::move(message))
    {
        m_server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *peer = m_server.nextPendingConnection()) {
                auto *buffer = new QByteArray;
                QObject::connect(peer, &QTcpSocket::readyRead, peer, [this, peer, buffer] {
                    *buffer += peer->readAll();
                    while (handle(peer, *buffer)) {
                    }
                });
                QObject::connect(peer, &QTcpSocket::disconnected, peer, [peer, buffer] {
                    delete buffer;
                    peer->deleteLater();
                });
            }
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    QVector<Connect> connects;

private:
    // MQTT's variable-length integer at `at`; false while it is incomplete.
    static bool varint(const QByteArray &bytes, int &at, int &value)
    {
        value = 0;
        for (int shift = 0; shift < 28; shift += 7) {
            if (at >= bytes.size())
                return false;
            const quint8 byte = quint8(bytes.at(at++));
            value |= (byte & 0x7F) << shift;
            if (!(byte & 0x80))
                return true;
        }
        return false;
    }

    // Handles one whole packet at the front of `buffer`; false when none is there.
    bool handle(QTcpSocket *peer, QByteArray &buffer)
    {
        int at = 1;
        int length = 0;
        if (buffer.isEmpty() || !varint(buffer, at, length) || buffer.size() < at + length)
            return false;
        const quint8 type = quint8(buffer.at(0));
        const QByteArray body = buffer.mid(at, length);
        buffer.remove(0, at + length);
        if (type == 0x10 && body.size() >= 10) { // CONNECT: "\0\4MQTT", level, flags, keep-alive
            Connect connect;
            connect.level = quint8(body.at(6));
            if (connect.level == 5) {
                int from = 10;
                int size = 0;
                if (varint(body, from, size))
                    connect.properties = body.mid(from, size);
            }
            connects << connect;
            if (connect.level != 4) {
                peer->write(QByteArray("\x20\x02\x00\x01", 4));
                peer->disconnectFromHost();
                return false;
            }
            peer->write(QByteArray("\x20\x02\x00\x00", 4));
        } else if (type == 0x82 && body.size() >= 4) { // SUBSCRIBE: packet id, topic, options
            peer->write(QByteArray("\x90\x03", 2) + body.left(2) + QByteArray(1, '\0'));
            const int topicLength = (quint8(body.at(2)) << 8) | quint8(body.at(3));
            const QByteArray topic = body.mid(2, 2 + topicLength);
            peer->write(QByteArray(1, '\x30') + QByteArray(1, char(topic.size() + m_message.size())) + topic + m_message);
        }
        return true;
    }

    QTcpServer m_server;
    QByteArray m_message;
};
