#include "services/reply_limit.h"

#include <QDebug>
#include <QNetworkReply>

namespace kv_services {

void limit_reply(QNetworkReply *reply, const char *what, qint64 limit)
{
    auto cut = [reply, what, limit](qint64 length) {
        if (length <= limit || !reply->isRunning())
            return;
        qWarning() << what << "reply of" << length << "bytes or more is past" << limit
                   << "bytes - aborted, nothing of it used";
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, cut] {
        cut(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong());
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [cut](qint64 received, qint64) { cut(received); });
}

} // namespace kv_services
