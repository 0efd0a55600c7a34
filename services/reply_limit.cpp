#include "services/reply_limit.h"

#include <QDebug>
#include <QNetworkReply>
#include <QTimer>

namespace kv_services {

namespace {

const char *const kBodyName = "kv_bounded_body";

// What has come of one reply; a child of it, so it goes with it.
class BoundedBody : public QObject
{
public:
    BoundedBody(QNetworkReply *reply, const char *what, qint64 limit)
        : QObject(reply), m_reply(reply), m_what(what), m_limit(limit), m_header_wait(new QTimer(this))
    {
        setObjectName(QLatin1String(kBodyName));
        m_header_wait->setSingleShot(true);
        m_header_wait->start(kHeaderWaitMs);
        connect(m_header_wait, &QTimer::timeout, this, [this] {
            refuse(QStringLiteral("brought no complete headers within %1 ms").arg(kHeaderWaitMs));
        });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            m_header_wait->stop();
            const qint64 announced = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
            if (announced > m_limit)
                refuse(QStringLiteral("announces %1 bytes").arg(announced));
        });
        connect(reply, &QNetworkReply::readyRead, this, &BoundedBody::take);
        connect(reply, &QNetworkReply::finished, m_header_wait, &QTimer::stop);
    }

    // Takes in what has arrived; false once the reply is refused.
    bool take()
    {
        if (m_refused)
            return false;
        // One byte past the limit is enough to know the body is too long.
        m_body += m_reply->read(m_limit + 1 - m_body.size());
        if (m_body.size() > m_limit)
            refuse(QStringLiteral("holds more than %1 bytes").arg(m_limit));
        return !m_refused;
    }

    std::optional<QByteArray> body()
    {
        if (m_reply->error() != QNetworkReply::NoError || !take())
            return std::nullopt;
        return m_body;
    }

private:
    void refuse(const QString &why)
    {
        if (m_refused)
            return;
        m_refused = true;
        m_body.clear();
        m_body.squeeze();
        qWarning().noquote() << m_what << "the reply" << why << "- past what is taken: aborted, nothing of it used";
        if (m_reply->isRunning())
            m_reply->abort();
    }

    QNetworkReply *m_reply;
    const char *m_what;
    qint64 m_limit;
    QTimer *m_header_wait;
    QByteArray m_body;
    bool m_refused = false;
};

} // namespace

void limit_reply(QNetworkReply *reply, const char *what, qint64 limit)
{
    // Unread bytes wait at the peer (TCP holds them back) beyond this.
    reply->setReadBufferSize(limit);
    new BoundedBody(reply, what, limit);
}

std::optional<QByteArray> reply_body(QNetworkReply *reply)
{
    auto *body = static_cast<BoundedBody *>(
        reply->findChild<QObject *>(QLatin1String(kBodyName), Qt::FindDirectChildrenOnly));
    if (!body) {
        qWarning() << "a reply whose size is not watched - not used";
        return std::nullopt;
    }
    return body->body();
}

} // namespace kv_services
