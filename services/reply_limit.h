#pragma once
// A bound on the body of a reply from an outside service: past it the reply
// is aborted (logged), so it ends with an error and nothing of it is used.
#include <QtGlobal>

class QNetworkReply;

namespace kv_services {

constexpr qint64 kMaxReplyBytes = 1024 * 1024;

// Watches the reply's announced and received length; `what` names it in the log.
void limit_reply(QNetworkReply *reply, const char *what, qint64 limit = kMaxReplyBytes);

} // namespace kv_services
