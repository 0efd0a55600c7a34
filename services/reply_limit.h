#pragma once
// Replies from outside services bounded by the bytes that arrive. The update
// check and the voice-assistant login fetch through BoundedNetworkAccess: its
// http and https replies are read by the program's own HTTP/1.1 reader, whose
// header block holds at most kMaxHeaderBytes and whose body (with its chunk
// framing and trailers) holds at most the reply's limit, counted as the bytes
// come (announced, received, unpacked).
// Past a bound, or with no complete headers within kHeaderWaitMs, the reply is
// aborted with one log line and nothing of it is used.
#include <QByteArray>
#include <QNetworkAccessManager>
#include <QtGlobal>

#include <optional>

class QNetworkReply;

namespace kv_services {

constexpr qint64 kMaxReplyBytes = 1024 * 1024;
constexpr qint64 kMaxHeaderBytes = 64 * 1024;
constexpr int kHeaderWaitMs = 10 * 1000;

class BoundedNetworkAccess : public QNetworkAccessManager
{
    Q_OBJECT
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request, QIODevice *outgoingData) override;
};

// Names a reply of BoundedNetworkAccess in the log (`what`) and sets its
// body's bound; any other reply is aborted, as it could not be bounded.
void limit_reply(QNetworkReply *reply, const char *what, qint64 limit = kMaxReplyBytes);

// The whole body of a finished bounded reply, or nothing when it failed or
// was refused (a reply not bounded is refused too).
std::optional<QByteArray> reply_body(QNetworkReply *reply);

} // namespace kv_services
