#pragma once
// A bound on a reply from an outside service, held where its bytes arrive:
// the reply's read buffer holds at most the limit, its body is taken in as it
// comes, and past the limit (announced, received or found when it has
// finished) the reply is aborted with one log line and nothing of it is used.
// Its headers must be complete within kHeaderWaitMs, so an endless header
// cannot grow without end either.
#include <QByteArray>
#include <QtGlobal>

#include <optional>

class QNetworkReply;

namespace kv_services {

constexpr qint64 kMaxReplyBytes = 1024 * 1024;
constexpr int kHeaderWaitMs = 10 * 1000;

// Watches the reply from its start; `what` names it in the log.
void limit_reply(QNetworkReply *reply, const char *what, qint64 limit = kMaxReplyBytes);

// The whole body of a finished reply watched by limit_reply, or nothing when
// it failed or was refused (a reply not watched is refused too).
std::optional<QByteArray> reply_body(QNetworkReply *reply);

} // namespace kv_services
