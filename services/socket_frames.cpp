#include "services/socket_frames.h"

#include <QDebug>
#include <QJsonDocument>
#include <QJsonObject>

namespace kv_services {

QByteArray encode_frame(const QString &text)
{
    return text.toUtf8().toBase64() + '&';
}

namespace {

void log_oversized()
{
    qWarning() << "SocketHelper: a message of more than" << FrameReader::kMaxPiece
               << "bytes without its end mark - discarded up to its end";
}

} // namespace

QList<QByteArray> FrameReader::feed(const QByteArray &bytes)
{
    QList<QByteArray> pieces;
    int from = 0;
    while (from < bytes.size()) {
        const int end = bytes.indexOf('&', from);
        const int length = (end < 0 ? bytes.size() : end) - from;
        if (!m_discarding && m_pending.size() + length > kMaxPiece) {
            log_oversized();
            m_pending.clear();
            m_discarding = true;
        }
        if (end < 0) {
            if (!m_discarding)
                m_pending.append(bytes.mid(from));
            break;
        }
        if (!m_discarding)
            pieces.append(m_pending + bytes.mid(from, length));
        m_discarding = false;
        m_pending.clear();
        from = end + 1;
    }
    return pieces;
}

void FrameReader::clear()
{
    m_pending.clear();
    m_discarding = false;
}

namespace {

AppMessage music_message(const QString &text)
{
    AppMessage message;
    message.command = 7;
    QVariantMap data;
    if (text.endsWith(QLatin1String("@@"))) {
        message.kind = AppMessage::StopMusic;
        data.insert(QStringLiteral("Status"), QStringLiteral("0"));
    } else {
        message.kind = AppMessage::Volume;
        auto digit = [&text](int at) { return at < text.size() && text.at(at).isDigit() ? text.at(at).digitValue() : 0; };
        const int volume = qBound(0, digit(3) * 10 + digit(4), 100);
        data.insert(QStringLiteral("Volume"), QString::number(volume));
        data.insert(QStringLiteral("Status"), QStringLiteral("1"));
    }
    message.map.insert(QStringLiteral("command"), QStringLiteral("7"));
    message.map.insert(QStringLiteral("Data"), data);
    return message;
}

} // namespace

AppMessage parse_app_message(const QByteArray &piece)
{
    const QString text = QString::fromUtf8(QByteArray::fromBase64(piece));
    if (text.startsWith(QLatin1String("07")))
        return music_message(text);

    AppMessage message;
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError) {
        qWarning() << "parse Error" << error.errorString();
        return message;
    }
    if (!document.isObject()) {
        qWarning() << "SocketHelper: a message that is not an object - skipped";
        return message;
    }
    message.map = document.object().toVariantMap();
    if (message.map.value(QStringLiteral("KV")).toString() == QLatin1String("HALVION")) {
        message.kind = AppMessage::Peer;
        return message;
    }
    message.kind = AppMessage::Command;
    message.command = message.map.value(QStringLiteral("command")).toInt();
    return message;
}

QString simplified_json(const QVariantMap &object)
{
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(object)).toJson(QJsonDocument::Indented))
        .simplified();
}

} // namespace kv_services
