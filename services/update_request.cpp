/*
 * Wraps a request's JSON as Base64 in one form field, and reads the JSON reply into plain texts.
 */
#include "services/update_request.h"

#include <QJsonDocument>

namespace kv_services {

QByteArray update_request_body(const QJsonObject &request)
{
    return QByteArrayLiteral("ActiveData=") + QJsonDocument(request).toJson(QJsonDocument::Indented).toBase64();
}

UpdateReply parse_update_reply(const QByteArray &body)
{
    UpdateReply reply;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // Malformed JSON gives a null document, so it returns the default reply here, as an array
    // does.
    if (!document.isObject())
        return reply;
    const QJsonObject object = document.object();
    // A missing or non-object "Data" becomes an empty object, leaving its three texts empty.
    const QJsonObject data = object.value(QLatin1String("Data")).toObject();
    reply.result_code = object.value(QLatin1String("Result_Code")).toString();
    reply.version = data.value(QLatin1String("version")).toString();
    reply.url = data.value(QLatin1String("url")).toString();
    reply.note = data.value(QLatin1String("note")).toString();
    return reply;
}

} // namespace kv_services
