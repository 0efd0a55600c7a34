/*
 * Makes the GET and POST replies over http and https as BoundedHttpReply objects. A caller starts
 * a request, names the reply and sets its limit through limit_reply, and takes the body with
 * reply_body once it has finished. Both functions know a bounded reply by its type and turn away
 * any other.
 */
#include "services/reply_limit.h"

#include "services/bounded_http_reply.h"

#include <QDebug>
#include <QNetworkCookie>
#include <QNetworkCookieJar>

namespace kv_services {

QNetworkReply *BoundedNetworkAccess::createRequest(Operation operation, const QNetworkRequest &request,
                                                   QIODevice *outgoingData)
{
    const QString scheme = request.url().scheme();
    const bool http = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    // Other schemes and operations get Qt's own reply, which limit_reply aborts and reply_body
    // does not use.
    if (!http || (operation != GetOperation && operation != PostOperation))
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);
    QNetworkRequest prepared = request;
    // The cookies the service set earlier go back to it, as Qt's own replies do.
    if (cookieJar()
        && request.attribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Automatic).toInt()
            == QNetworkRequest::Automatic) {
        const QList<QNetworkCookie> cookies = cookieJar()->cookiesForUrl(request.url());
        // With no cookies for the address, a Cookie header the caller set stays; otherwise
        // setHeader replaces it.
        if (!cookies.isEmpty())
            prepared.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    }
    // The body is read whole into memory here; a null device gives an empty one.
    const QByteArray body = outgoingData ? outgoingData->readAll() : QByteArray();
    return new BoundedHttpReply(operation, prepared, body, cookieJar(), this);
}

void limit_reply(QNetworkReply *reply, const char *what, qint64 limit)
{
    if (auto *bounded = qobject_cast<BoundedHttpReply *>(reply)) {
        bounded->setBound(what, limit);
        return;
    }
    qWarning() << what << "a reply that cannot be bounded - aborted";
    reply->abort();
}

std::optional<QByteArray> reply_body(QNetworkReply *reply)
{
    if (auto *bounded = qobject_cast<BoundedHttpReply *>(reply))
        return bounded->body();
    qWarning() << "a reply whose size is not watched - not used";
    return std::nullopt;
}

} // namespace kv_services
