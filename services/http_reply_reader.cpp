/*
 * Parses an HTTP/1 reply incrementally, whatever way its bytes are split. feed() appends to
 * m_pending and repeats step(), which hands over to the method for the current stage: head, then a
 * body of fixed length, in chunks or until close. m_at marks the first unused byte and m_scan
 * where the search for a line end resumes. The first verdict, set through end(), is final, and
 * only Complete keeps the body. The owner must call closed() when the connection ends, since a
 * body without a length is complete only then.
 */
#include "services/http_reply_reader.h"

#include <algorithm>

namespace kv_services {

namespace {

// A chunk-size line holds a size in hex and perhaps extensions; none is long.
// Chunk ends are empty lines; trailer lines have only the body's bound.
constexpr qint64 kMaxChunkLine = 1024;
// Many short lines cost more than their bytes: their count is bounded too.
constexpr int kMaxHeaderFields = 200;

bool lower_equals(const QByteArray &a, const char *b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Digits only, no sign, no more than an qint64 holds.
bool decimal(const QByteArray &text, qint64 &value)
{
    // At most 18 digits, so the largest value, 999999999999999999, cannot overflow the sum below.
    if (text.isEmpty() || text.size() > 18)
        return false;
    value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

bool hexadecimal(const QByteArray &text, qint64 &value)
{
    // 15 hex digits are 60 bits, which a qint64 holds without overflow.
    if (text.isEmpty() || text.size() > 15)
        return false;
    bool ok = false;
    value = text.toLongLong(&ok, 16);
    // toLongLong() accepts a sign, a chunk size may not have one.
    return ok && value >= 0 && !text.startsWith('+') && !text.startsWith('-');
}

} // namespace

HttpReplyReader::HttpReplyReader(Bounds bounds, bool unpack)
    : m_bounds(bounds), m_unpack(unpack), m_header_left(bounds.header_bytes)
{
}

HttpReplyReader::~HttpReplyReader() = default;

HttpReplyReader::State HttpReplyReader::feed(const char *data, qint64 size)
{
    if (m_state != State::Reading || size <= 0)
        return m_state;
    // What waits unread is an unfinished line (bounded) or body bytes.
    m_pending.append(data, static_cast<int>(size));
    // step() returns false when it needs more bytes or the reply has ended.
    while (m_state == State::Reading && step()) {
    }
    if (m_stage == Stage::Done || m_state != State::Reading) {
        m_pending.clear();
        m_at = m_scan = 0;
    } else if (m_at > 0) {
        // Used bytes are removed once per feed, not per line, which would move the rest each time.
        // m_scan shifts along: m_at 40 and m_scan 55 become 0 and 15.
        m_pending.remove(0, m_at);
        m_scan -= m_at;
        m_at = 0;
    }
    return m_state;
}

HttpReplyReader::State HttpReplyReader::closed()
{
    if (m_state != State::Reading)
        return m_state;
    // Without a length or chunks, the close is what marks the end of the body; in any other stage
    // it cuts the reply short.
    if (m_stage == Stage::UntilClose) {
        finish();
        return m_state;
    }
    return end(State::Cut, m_stage == Stage::Head ? QStringLiteral("the connection ended within the headers")
                                                 : QStringLiteral("the connection ended within the body"));
}

QByteArray HttpReplyReader::header(const QByteArray &name) const
{
    for (const auto &field : m_headers) {
        if (field.first.compare(name, Qt::CaseInsensitive) == 0)
            return field.second;
    }
    return QByteArray();
}

bool HttpReplyReader::step()
{
    switch (m_stage) {
    case Stage::Head:
        return headLine();
    case Stage::Fixed:
    case Stage::ChunkData:
        return bodyBytes(m_body_left);
    case Stage::UntilClose:
        return bodyBytes(m_pending.size() - m_at);
    case Stage::ChunkSize:
        return chunkSize();
    case Stage::ChunkEnd:
        return chunkEnd();
    case Stage::Trailer:
        return trailerLine();
    case Stage::Done:
        return false;
    }
    return false;
}

// Returns the length of the next line with its '\n', 0 while the line is unfinished, or -1 once it
// exceeds `room`, even if its end has not come yet.
qint64 HttpReplyReader::nextLine(qint64 room)
{
    const int stop = m_pending.indexOf('\n', m_scan);
    if (stop < 0) {
        // The next search starts at the new bytes, so a line arriving byte by byte is not scanned
        // again from its start.
        m_scan = m_pending.size();
        return m_pending.size() - m_at > room ? -1 : 0;
    }
    const qint64 length = stop + 1 - m_at;
    return length > room ? -1 : length;
}

// `length` comes from nextLine() and counts the '\n'; the text is returned without it and without
// a '\r' before it.
QByteArray HttpReplyReader::takeLine(qint64 length)
{
    QByteArray line = m_pending.mid(m_at, static_cast<int>(length) - 1);
    m_at += static_cast<int>(length);
    m_scan = m_at;
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// Reads a line of the chunk framing and counts it in m_after, so the body's bound covers framing
// too: "5\r\n", five bytes and "\r\n" use up 10. False means either wait or ended.
bool HttpReplyReader::framingLine(QByteArray &line, qint64 longest)
{
    const qint64 room = std::min(longest, m_bounds.body_bytes - m_after);
    const qint64 length = nextLine(room);
    if (length < 0) {
        // A smaller room means that the body's bound, not the line's own, was the one passed.
        if (room < longest)
            return end(State::Refused, overBody()), false;
        return end(State::Malformed, QStringLiteral("has a chunk line of more than %1 bytes").arg(longest)), false;
    }
    if (length == 0)
        return false;
    m_after += length;
    line = takeLine(length);
    return true;
}

QString HttpReplyReader::overBody() const
{
    return QStringLiteral("holds more than %1 bytes").arg(m_bounds.body_bytes);
}

bool HttpReplyReader::headLine()
{
    const qint64 length = nextLine(m_header_left);
    if (length < 0)
        return end(State::Refused, QStringLiteral("has a header block of more than %1 bytes").arg(m_bounds.header_bytes)),
               false;
    if (length == 0)
        return false;
    // Not reset for an interim reply, so all header blocks together share one bound.
    m_header_left -= length;
    const QByteArray line = takeLine(length);
    if (m_status_line) {
        // HTTP/1.x NNN reason
        const QList<QByteArray> parts = line.split(' ');
        qint64 code = 0;
        if (parts.size() < 2 || (parts.at(0) != "HTTP/1.1" && parts.at(0) != "HTTP/1.0") || parts.at(1).size() != 3
            || !decimal(parts.at(1), code) || code < 100)
            return end(State::Malformed, QStringLiteral("has no HTTP/1 status line")), false;
        m_status = static_cast<int>(code);
        // The 2 is for the two spaces: in "HTTP/1.1 200 OK" the reason starts at 8 + 3 + 2 = 13.
        // Without a reason this is empty.
        m_reason = line.mid(parts.at(0).size() + parts.at(1).size() + 2);
        m_status_line = false;
        return true;
    }
    if (!line.isEmpty())
        return headerField(line);
    if (m_status >= 100 && m_status < 200) {
        if (m_status == 101)
            return end(State::Malformed, QStringLiteral("switches protocols")), false;
        // An interim reply: the final one follows, within the same bound.
        m_headers.clear();
        m_status_line = true;
        return true;
    }
    return startBody();
}

bool HttpReplyReader::headerField(const QByteArray &line)
{
    // Continuations add no entry to the count below, but their bytes still use up the header
    // bound.
    if ((line.startsWith(' ') || line.startsWith('\t')) && !m_headers.isEmpty()) {
        // A folded line continues the field before it.
        m_headers.last().second += ' ' + line.trimmed();
        return true;
    }
    const int colon = line.indexOf(':');
    if (colon <= 0)
        return end(State::Malformed, QStringLiteral("has a header line without a name")), false;
    if (m_headers.size() >= kMaxHeaderFields)
        return end(State::Refused, QStringLiteral("has more than %1 header lines").arg(kMaxHeaderFields)), false;
    m_headers.append({line.left(colon).trimmed(), line.mid(colon + 1).trimmed()});
    return true;
}

// Picks how the body ends, in order: no body by status, chunked, until close, fixed length.
// Chunked comes before Content-Length, which is then not looked at.
bool HttpReplyReader::startBody()
{
    const QByteArray encoding = header("Content-Encoding").trimmed();
    if (m_unpack && (lower_equals(encoding, "gzip") || lower_equals(encoding, "deflate")))
        m_inflate = std::make_unique<BoundedInflate>(m_bounds.body_bytes);
    if (m_status == 204 || m_status == 304) {
        finish();
        return false;
    }
    if (header("Transfer-Encoding").toLower().contains("chunked")) {
        m_stage = Stage::ChunkSize;
        return true;
    }
    const QByteArray length = header("Content-Length").trimmed();
    if (length.isEmpty()) {
        m_stage = Stage::UntilClose;
        return true;
    }
    // Repeated lengths must match as text, so "5" and "05" count as different.
    for (const auto &field : m_headers) {
        if (lower_equals(field.first, "Content-Length") && field.second.trimmed() != length)
            return end(State::Malformed, QStringLiteral("has two different lengths")), false;
    }
    if (!decimal(length, m_body_left))
        return end(State::Malformed, QStringLiteral("has a length that is no number")), false;
    // Refused on the announcement alone, before any of the body is stored.
    if (m_body_left > m_bounds.body_bytes)
        return end(State::Refused, QStringLiteral("announces %1 bytes").arg(m_body_left)), false;
    // Must finish here: bodyBytes() returns false for zero wanted bytes, so the Fixed stage would
    // never end.
    if (m_body_left == 0) {
        finish();
        return false;
    }
    m_stage = Stage::Fixed;
    return true;
}

// Takes what has arrived, up to `wanted`; m_body_left carries the remainder to the next feed. With
// 10 left and 4 pending, 4 are taken and 6 stay due.
bool HttpReplyReader::bodyBytes(qint64 wanted)
{
    const qint64 now = std::min<qint64>(wanted, m_pending.size() - m_at);
    if (now <= 0)
        return false;
    // On failure end() has already emptied m_pending and reset the offsets, so they must not be
    // advanced.
    if (!addBody(m_pending.constData() + m_at, now))
        return false;
    m_at += static_cast<int>(now);
    m_scan = m_at;
    if (m_stage == Stage::UntilClose)
        return false;
    m_body_left -= now;
    if (m_body_left > 0)
        return false;
    if (m_stage == Stage::ChunkData) {
        m_stage = Stage::ChunkEnd;
        return true;
    }
    finish();
    return false;
}

bool HttpReplyReader::chunkSize()
{
    QByteArray line;
    if (!framingLine(line, kMaxChunkLine))
        return false;
    const int extension = line.indexOf(';');
    if (extension >= 0)
        line.truncate(extension);
    qint64 size = 0;
    if (!hexadecimal(line.trimmed(), size))
        return end(State::Malformed, QStringLiteral("has a chunk size that is no number")), false;
    // A zero size is the last chunk; trailer lines up to an empty one follow.
    if (size == 0) {
        m_stage = Stage::Trailer;
        return true;
    }
    // Checked before the chunk's data arrives; m_after already includes this size line.
    if (m_after + size > m_bounds.body_bytes)
        return end(State::Refused, overBody()), false;
    m_body_left = size;
    m_stage = Stage::ChunkData;
    return true;
}

// The line end after a chunk's data must stand alone; any text before it means the data and its
// size disagree.
bool HttpReplyReader::chunkEnd()
{
    QByteArray line;
    if (!framingLine(line, kMaxChunkLine))
        return false;
    if (!line.isEmpty())
        return end(State::Malformed, QStringLiteral("has a chunk longer than its size")), false;
    m_stage = Stage::ChunkSize;
    return true;
}

bool HttpReplyReader::trailerLine()
{
    QByteArray line;
    // The size lines already counted make the room smaller than this bound, so too long a trailer
    // ends as Refused, not Malformed.
    if (!framingLine(line, m_bounds.body_bytes))
        return false;
    if (line.isEmpty())
        finish();
    // False after finish() stops the loop in feed().
    return !line.isEmpty();
}

bool HttpReplyReader::addBody(const char *data, qint64 size)
{
    // Counts bytes as received, before unpacking; the unpacked size has the same bound, kept by
    // m_inflate.
    m_after += size;
    if (m_after > m_bounds.body_bytes)
        return end(State::Refused, overBody()), false;
    if (!m_inflate) {
        m_body.append(data, static_cast<int>(size));
        return true;
    }
    switch (m_inflate->add(data, size, m_body)) {
    case BoundedInflate::Result::Ok:
        return true;
    case BoundedInflate::Result::Over:
        return end(State::Refused, QStringLiteral("unpacks to more than %1 bytes").arg(m_bounds.body_bytes)), false;
    case BoundedInflate::Result::Bad:
        break;
    }
    return end(State::Malformed, QStringLiteral("has a damaged packed body")), false;
}

void HttpReplyReader::finish()
{
    m_stage = Stage::Done;
    m_pending.clear();
    m_at = m_scan = 0;
    end(State::Complete);
}

HttpReplyReader::State HttpReplyReader::end(State state, const QString &why)
{
    // A later call cannot change the verdict or its reason.
    if (m_state != State::Reading)
        return m_state;
    m_state = state;
    m_why = why;
    // A reply that failed leaves no partial body behind, and squeeze() gives its memory back at
    // once.
    if (state != State::Complete) {
        m_body.clear();
        m_body.squeeze();
        m_pending.clear();
        m_pending.squeeze();
        m_at = m_scan = 0;
        m_inflate.reset();
    }
    return m_state;
}

} // namespace kv_services
