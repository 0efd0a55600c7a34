/*
 * Translates between the phone app's byte stream and messages the program can act on. FrameReader
 * cuts the stream at '&' into Base64 pieces and keeps an unfinished tail for the next call.
 * parse_app_message decodes a piece as a music text or as JSON, whose command numbers are checked
 * against kArguments. ParsedMessages keeps recent results, so that a piece met again need not be
 * parsed again.
 */
#include "services/socket_frames.h"

#include "services/peer_number.h"

#include "core/device_catalogue.h"
#include "core/greeting.h"

#include <QJsonDocument>
#include <QJsonObject>


namespace kv_services {

QByteArray encode_frame(const QString &text)
{
    // '&' is not in the Base64 alphabet, so it can only mean the end of a frame.
    return text.toUtf8().toBase64() + '&';
}

// Gives the pieces completed by these bytes, perhaps none or several. "aGk=&YQ" returns "aGk=" and
// keeps "YQ" until its '&' arrives. Two '&' in a row give an empty piece.
QList<QByteArray> FrameReader::feed(const QByteArray &bytes)
{
    QList<QByteArray> pieces;
    int from = 0;
    while (from < bytes.size()) {
        const int end = bytes.indexOf('&', from);
        const int length = (end < 0 ? bytes.size() : end) - from;
        // Tested before anything is appended, so the buffer stays within kMaxPiece even if no '&'
        // ever comes. The flag also makes an oversized piece count once, however many calls it
        // spans.
        if (!m_discarding && m_pending.size() + length > kMaxPiece) {
            ++m_oversized;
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
        // The '&' ends a discarded piece too, so an oversized message costs only itself and the
        // next one is read normally.
        m_discarding = false;
        m_pending.clear();
        from = end + 1;
    }
    return pieces;
}

void FrameReader::clear()
{
    // A tail left here would be joined to the first piece of whatever is fed next. The count of
    // oversized pieces is kept.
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
        // The volume stands at the fourth and fifth characters, and a missing or other character
        // counts as 0: "07x42" gives 42, "07x4" gives 40. Two digits reach 99 at most.
        const int volume = qBound(0, digit(3) * 10 + digit(4), 100);
        data.insert(QStringLiteral("Volume"), QString::number(volume));
        data.insert(QStringLiteral("Status"), QStringLiteral("1"));
    }
    // The command and the data are texts in this map, while check_numbers stores ints for JSON
    // commands.
    message.map.insert(QStringLiteral("command"), QStringLiteral("7"));
    message.map.insert(QStringLiteral("Data"), data);
    return message;
}

} // namespace

namespace {

// The numbers each command reads from its "Data", with their ranges; a key
// with `codes` takes only the values whose bits are set.
struct Argument {
    int command;
    const char *key;
    int min;
    int max;
    unsigned codes;
};

// Directions: the first button group (0..3) and the marquee's and radar's 10, 11.
constexpr unsigned kDirectionCodes = 0xFu | (1u << 10) | (1u << 11);
constexpr int kFirstKey = 0x04, kLastKey = 0xE7;
constexpr int kLastPattern = 15;
constexpr int kGreetingEffect = kv_core::kGreetingModeId;

constexpr Argument kArguments[] = {
    {2, "RColor", 0, 255, 0},  {2, "GColor", 0, 255, 0},  {2, "BColor", 0, 255, 0},
    {3, "pattern", 0, kLastPattern, 0},
    {5, "RColor", 0, 255, 0},  {5, "GColor", 0, 255, 0},  {5, "BColor", 0, 255, 0},
    {6, "mode", 1, 10, 0},
    {7, "speed", 0, 4, 0},
    {8, "brightness", 0, 4, 0},
    {9, "mode", 0, 11, kDirectionCodes},
    {11, "device", kv_catalogue::kFirstType, kv_catalogue::kLastType, 0},
    {66, "key", kFirstKey, kLastKey, 0},
    {77, "key", kFirstKey, kLastKey, 0},
    {88, "key", kFirstKey, kLastKey, 0},
    {99, "mode", 0, kGreetingEffect, 0},
};
// 0x00F, 0x400 and 0x800 together make 0xC0F.
static_assert(kDirectionCodes == 0xC0Fu, "directions 0..3, 10 and 11");

QString refused(const QString &key, const QVariant &value, int command)
{
    // The key and the value go in with one arg() call, so that a "%3" inside the peer's text is
    // not taken for a place marker. The value is cut to 32 characters to keep the message short.
    return QStringLiteral("command %1: \"%2\" = %3 is no integer of its range - dropped")
        .arg(command)
        .arg(key, value.toString().left(32));
}

// Checks the command's numbers and puts them in the map as ints; the error
// text, or empty.
QString check_numbers(AppMessage &message)
{
    // A message without "command" counts as command 0, which has no row in kArguments.
    const QVariant number = message.map.value(QStringLiteral("command"), 0);
    const std::optional<int> command = peer_integer(number);
    if (!command)
        return refused(QStringLiteral("command"), number, -1);
    message.command = *command;
    message.map.insert(QStringLiteral("command"), *command);
    QVariantMap data = message.map.value(QStringLiteral("Data")).toMap();
    bool changed = false;
    // Only listed keys that are present are checked. A missing key is no error, and keys or
    // commands without a row stay as they arrived.
    for (const Argument &argument : kArguments) {
        const QString key = QLatin1String(argument.key);
        if (argument.command != *command || !data.contains(key))
            continue;
        const std::optional<int> value = peer_integer(data.value(key), argument.min, argument.max);
        // For command 9 a mode of 10 passes, as bit 10 of the mask is set; 5 lies within 0..11 but
        // its bit is clear, so it is refused. The range test comes first and keeps the shift
        // small.
        if (!value || (argument.codes && !(argument.codes & (1u << *value))))
            return refused(key, data.value(key), *command);
        data.insert(key, *value);
        changed = true;
    }
    // data is a copy, so the converted numbers reach the message only through this insertion.
    if (changed)
        message.map.insert(QStringLiteral("Data"), data);
    return QString();
}

AppMessage invalid(const QString &why)
{
    AppMessage message;
    message.error = why;
    return message;
}

} // namespace

AppMessage parse_app_message(const QByteArray &piece)
{
    // fromBase64 skips characters outside its alphabet instead of failing, so a damaged piece
    // shows up only in the tests below.
    const QString text = QString::fromUtf8(QByteArray::fromBase64(piece));
    // Tested before the JSON parser runs; no JSON object can begin with "07".
    if (text.startsWith(QLatin1String("07")))
        return music_message(text);

    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        return invalid(QStringLiteral("parse Error ") + error.errorString());
    if (!document.isObject())
        return invalid(QStringLiteral("a message that is not an object - skipped"));
    AppMessage message;
    message.map = document.object().toVariantMap();
    if (message.map.value(QStringLiteral("KV")).toString() == QLatin1String("HALVION")) {
        // A notice returns before check_numbers, so its code is checked here. A missing "Close"
        // counts as 0.
        const QVariant close = message.map.value(QStringLiteral("Close"), 0);
        const std::optional<int> code = peer_integer(close);
        if (!code)
            return invalid(QStringLiteral("a notice with \"Close\" = %1, no code - dropped").arg(close.toString().left(32)));
        message.map.insert(QStringLiteral("Close"), *code);
        message.kind = AppMessage::Peer;
        return message;
    }
    const QString refusal = check_numbers(message);
    if (!refusal.isEmpty())
        return invalid(refusal);
    message.kind = AppMessage::Command;
    return message;
}

// The reference points into m_kept, and a later call with a new piece may overwrite that slot.
// Copy the message to hold it longer.
const AppMessage &ParsedMessages::parse(const QByteArray &piece)
{
    for (const Parsed &kept : m_kept) {
        // An unused slot has a null piece, which compares equal to an empty one; without the first
        // test an empty piece would match a slot that was never filled.
        if (!kept.piece.isNull() && kept.piece == piece)
            return kept.message;
    }
    Parsed &slot = m_kept[m_next];
    // The slots are refilled in turn, so the result stored longest ago goes first, even if it was
    // just found again.
    m_next = (m_next + 1) % kKept;
    slot.piece = piece;
    slot.message = parse_app_message(piece);
    return slot.message;
}

QString simplified_json(const QVariantMap &object)
{
    // simplified() folds the line ends and indents into single blanks, which gives one line such
    // as { "a": 1 }.
    return QString::fromUtf8(QJsonDocument(QJsonObject::fromVariantMap(object)).toJson(QJsonDocument::Indented))
        .simplified();
}

} // namespace kv_services
