#pragma once
// The update service's request and reply forms: every request is the body
// "ActiveData=" + Base64 of the indented JSON (keys ascending, four-space
// indents, a final line feed), not percent-encoded; every reply a JSON object
// with "Result_Code" and "Data".
#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace kv_services {

inline const char *const kUpdatePath = "/download/getVersionV1";

QByteArray update_request_body(const QJsonObject &request);

struct UpdateReply {
    QString result_code;
    QString version;
    QString url;
    QString note;
};

// Empty texts for a body that is not a JSON object or lacks a key.
UpdateReply parse_update_reply(const QByteArray &body);

} // namespace kv_services
