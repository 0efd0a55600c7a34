/*
 * Accepts connections, gathers each one's bytes in a buffer of its own and, once a request is
 * whole, records it and takes the next reply from one queue shared by all connections. It all runs
 * on Qt signals in the peer's thread, so a test must keep the event loop running while it waits.
 * Replies have to be queued before the request completes; with none queued the answer is status
 * 200 with an empty JSON object. TLS is chosen per connection at the moment it is accepted.
 */
#pragma once
// A small HTTP/1.1 server on loopback for the service tests: it records every
// request whole and answers each with the next queued reply (or closes the
// connection without one). With a certificate and key it speaks HTTPS.
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>

struct RecordedRequest {
    QByteArray method;
    QByteArray path;
    // A header sent twice keeps its last value; raw still shows both.
    QMap<QByteArray, QByteArray> headers; // names in lower case
    QByteArray body;
    QByteArray raw; // the request as it came, head and body
};

struct QueuedReply {
    QByteArray body;
    bool hang_up = false; // close the connection without an answer
    int status = 200;
    // Put in as it stands ahead of the Connection line; without its final CRLF the two would run
    // together.
    QByteArray fields; // more header lines, each ending in CRLF
};

class HttpPeer : public QTcpServer
{
public:
    explicit HttpPeer(QObject *parent = nullptr)
        : QTcpServer(parent)
    {
    }

    // Call it before a client connects: connections accepted earlier stay plain.
    void useTls(const QSslCertificate &certificate, const QSslKey &key)
    {
        m_certificate = certificate;
        m_key = key;
        m_tls = true;
    }
    // Port 0 lets the system pick a free one, so base() is only useful after this.
    bool start() { return listen(QHostAddress::LocalHost, 0); }
    // On every address of this computer, for addresses other than loopback.
    bool startOnEveryAddress() { return listen(QHostAddress::AnyIPv4, 0); }
    QString base(const char *scheme = "http") const
    {
        return QStringLiteral("%1://127.0.0.1:%2").arg(QLatin1String(scheme)).arg(serverPort());
    }

    void queueReply(const QByteArray &body, int status = 200, const QByteArray &fields = QByteArray())
    {
        m_replies.append({body, false, status, fields});
    }
    void queueHangUp() { m_replies.append({QByteArray(), true, 0, QByteArray()}); }
    void clearReplies() { m_replies.clear(); }

    QList<RecordedRequest> requests;
    // Counted before any handshake or request, so it can exceed the number of requests.
    int connections = 0;
    // Two handlers add to this, so test it for zero or non-zero rather than for an exact count.
    int tls_failures = 0;

protected:
    // Replaces the default handling, so nothing reaches nextPendingConnection(); the sockets are
    // children of the server and go with it at the latest.
    void incomingConnection(qintptr descriptor) override
    {
        ++connections;
        QTcpSocket *socket = nullptr;
        if (m_tls) {
            auto *tls = new QSslSocket(this);
            if (!tls->setSocketDescriptor(descriptor)) {
                delete tls;
                return;
            }
            tls->setLocalCertificate(m_certificate);
            tls->setPrivateKey(m_key);
            tls->setPeerVerifyMode(QSslSocket::VerifyNone);
            connect(tls, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), tls,
                    [this](const QList<QSslError> &) { ++tls_failures; });
            connect(tls, &QAbstractSocket::errorOccurred, tls, [this, tls](QAbstractSocket::SocketError) {
                // Once encrypted, an error such as the client closing its end is ordinary and
                // isn't counted.
                if (!tls->isEncrypted())
                    ++tls_failures;
            });
            tls->startServerEncryption();
            socket = tls;
        } else {
            socket = new QTcpSocket(this);
            if (!socket->setSocketDescriptor(descriptor)) {
                delete socket;
                return;
            }
        }
        // A request may come in several pieces, so the bytes must outlive one readyRead; the
        // buffer is freed with its socket.
        auto *buffer = new QByteArray;
        connect(socket, &QObject::destroyed, [buffer] { delete buffer; });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            buffer->append(socket->readAll());
            handle(socket, *buffer);
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    void handle(QTcpSocket *socket, QByteArray &buffer)
    {
        const int headEnd = buffer.indexOf("\r\n\r\n");
        if (headEnd < 0)
            return;
        RecordedRequest request;
        // Splitting at the line feed leaves a carriage return on each line, which trimmed() takes
        // off.
        const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        request.method = first.value(0);
        request.path = first.value(1);
        for (int i = 1; i < lines.size(); ++i) {
            // Only the first colon divides, so a Host value keeps its port; lines without a name
            // are skipped.
            const int colon = lines.at(i).indexOf(':');
            if (colon > 0)
                request.headers.insert(lines.at(i).left(colon).trimmed().toLower(), lines.at(i).mid(colon + 1).trimmed());
        }
        // A missing or unreadable length gives 0, and the request counts as having no body.
        const int length = request.headers.value("content-length").toInt();
        // With the head ending at 100 and a length of 20, 124 bytes are needed: 4 are the blank
        // line's. Until then the buffer is left untouched for the next call.
        if (buffer.size() < headEnd + 4 + length)
            return;
        request.body = buffer.mid(headEnd + 4, length);
        request.raw = buffer.left(headEnd + 4 + length);
        buffer.remove(0, headEnd + 4 + length);
        requests.append(request);

        const QueuedReply reply = m_replies.isEmpty() ? QueuedReply{QByteArrayLiteral("{}"), false, 200, QByteArray()} : m_replies.takeFirst();
        if (reply.hang_up) {
            socket->abort();
            // This runs inside the socket's own readyRead, so deleting it directly would pull it
            // away from under the signal.
            socket->deleteLater();
            return;
        }
        socket->write("HTTP/1.1 " + QByteArray::number(reply.status) + " Status\r\nContent-Type: application/json\r\n" + reply.fields + "Connection: close\r\nContent-Length: "
                      + QByteArray::number(reply.body.size()) + "\r\n\r\n" + reply.body);
        // Closes only after the written bytes have gone out, unlike abort() above.
        socket->disconnectFromHost();
    }

    bool m_tls = false;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QList<QueuedReply> m_replies;
};
