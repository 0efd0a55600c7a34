#pragma once
// Reads one HTTP/1.1 reply as its bytes arrive, within fixed bounds: the
// header block (the status line, every header line and interim 1xx blocks
// together) holds at most `header_bytes`; every byte after it (the body and,
// when chunked, each chunk-size line with its extensions, each chunk's end and
// the trailers) at most `body_bytes` as it arrives, and the body again once
// unpacked (gzip or deflate). The body may be framed by Content-Length, by
// chunks or by the close of the connection. Nothing it holds grows past these
// bounds, whatever is fed, and the work stays linear in the bytes fed.
#include "services/bounded_inflate.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace kv_services {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

class HttpReplyReader
{
public:
    enum class State {
        Reading,   // more is wanted
        Complete,  // a whole reply was read
        Refused,   // past a bound: why() says which
        Malformed, // not a reply this reader can read
        Cut,       // the connection ended before the reply did
    };
    struct Bounds {
        qint64 header_bytes;
        qint64 body_bytes;
    };

    // `unpack`: a body with Content-Encoding gzip or deflate is unpacked.
    HttpReplyReader(Bounds bounds, bool unpack);
    ~HttpReplyReader();
    HttpReplyReader(const HttpReplyReader &) = delete;
    HttpReplyReader &operator=(const HttpReplyReader &) = delete;

    State feed(const char *data, qint64 size);
    // The peer closed the connection: a body framed by the close ends here.
    State closed();

    State state() const { return m_state; }
    QString why() const { return m_why; }
    // The final reply's status and headers are there.
    bool headersComplete() const { return m_stage > Stage::Head; }
    int status() const { return m_status; }
    QByteArray reason() const { return m_reason; }
    const HttpHeaders &headers() const { return m_headers; }
    QByteArray header(const QByteArray &name) const;
    const QByteArray &body() const { return m_body; }

private:
    enum class Stage { Head, Fixed, ChunkSize, ChunkData, ChunkEnd, Trailer, UntilClose, Done };

    // Each returns false when it needs more bytes or the state has ended.
    bool step();
    bool headLine();
    bool chunkSize();
    bool chunkEnd();
    bool trailerLine();
    bool bodyBytes(qint64 wanted);

    // The length of the next unread line with its end: 0 while it is
    // unfinished, -1 once it holds more than `room` bytes.
    qint64 nextLine(qint64 room);
    // Takes that line; gives it without its end.
    QByteArray takeLine(qint64 length);
    // The next line after the header block, at most `longest` bytes, counted
    // against the body's bound.
    bool framingLine(QByteArray &line, qint64 longest);
    QString overBody() const;
    bool headerField(const QByteArray &line);
    bool startBody();
    bool addBody(const char *data, qint64 size);
    void finish();
    State end(State state, const QString &why = QString());

    Bounds m_bounds;
    bool m_unpack;
    State m_state = State::Reading;
    QString m_why;
    Stage m_stage = Stage::Head;
    // Bytes fed and not yet dropped: those before m_at are taken, and the
    // search for a line's end goes on at m_scan. What is taken is dropped
    // once per feed.
    QByteArray m_pending;
    int m_at = 0;
    int m_scan = 0;
    qint64 m_header_left;
    qint64 m_body_left = 0; // of the Content-Length or the current chunk
    qint64 m_after = 0;     // bytes taken after the header block, as they came
    bool m_status_line = true;
    int m_status = 0;
    QByteArray m_reason;
    HttpHeaders m_headers;
    QByteArray m_body;
    std::unique_ptr<BoundedInflate> m_inflate;
};

} // namespace kv_services
