#pragma once
// A reply of the bounded network access (services/reply_limit.h): one HTTP/1.1
// GET or POST over a connection of its own, plain or TLS (verified as the
// request's TLS configuration says, by default against the system's CAs and
// the host name), the request written as Qt's own HTTP layer writes it. Its
// bytes are read as they arrive into a reader with fixed bounds on the header
// block and the body; past a bound the connection is closed, the reply ends
// as aborted with one log line, and nothing of it is used. Redirects are
// never followed: a 3xx is the reply.
#include "services/http_reply_reader.h"

#include <QAbstractSocket>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>

#include <memory>
#include <optional>

class QNetworkCookieJar;
class QTcpSocket;
class QTimer;

namespace kv_services {

class BoundedHttpReply : public QNetworkReply
{
    Q_OBJECT
public:
    BoundedHttpReply(QNetworkAccessManager::Operation operation, const QNetworkRequest &request, QByteArray body,
                     QNetworkCookieJar *cookies, QObject *parent);
    ~BoundedHttpReply() override;

    // Names the reply in the log and sets its body's bound; before it starts.
    void setBound(const char *what, qint64 limit);
    // The whole body once finished without error, nothing otherwise.
    std::optional<QByteArray> body() const;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    void start();
    void connected();
    void readSome();
    void socketError(QAbstractSocket::SocketError error);
    void takeHeaders();
    void handleState();
    void complete();
    void refuse(const QString &why);
    void fail(NetworkError code, const QString &text);
    void end();

    QByteArray m_request;
    bool m_unpack = false;
    QPointer<QNetworkCookieJar> m_cookies;
    const char *m_what = "a service:";
    qint64 m_limit;
    QTcpSocket *m_socket = nullptr;
    QTimer *m_header_wait = nullptr;
    std::unique_ptr<HttpReplyReader> m_reader;
    bool m_headers_taken = false;
    QByteArray m_body;
    qint64 m_read_at = 0;
};

} // namespace kv_services
