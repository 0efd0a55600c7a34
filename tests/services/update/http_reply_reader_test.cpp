// Replies as their bytes come: each case is fed whole and byte by byte, and
// both must end alike.
#include "services/http_reply_reader.h"

#include <gtest/gtest.h>

namespace {

using kv_services::HttpReplyReader;
using State = HttpReplyReader::State;

constexpr HttpReplyReader::Bounds kBounds{256, 64};

struct Read {
    State state;
    int status;
    QByteArray body;
};

Read read(const QByteArray &bytes, bool close, int piece)
{
    HttpReplyReader reader(kBounds, true);
    for (int at = 0; at < bytes.size() && reader.state() == State::Reading; at += piece)
        reader.feed(bytes.constData() + at, std::min(piece, bytes.size() - at));
    if (close)
        reader.closed();
    return {reader.state(), reader.status(), reader.body()};
}

} // namespace

TEST(HttpReplyReader, FramingsBoundsAndFaults)
{
    const QByteArray ok = "HTTP/1.1 200 OK\r\n";
    struct Case {
        const char *what;
        QByteArray bytes;
        bool close; // the peer closes after the bytes
        State state;
        QByteArray body;
    };
    const Case cases[] = {
        {"length", ok + "Content-Length: 5\r\n\r\nhelloEXTRA", false, State::Complete, "hello"},
        {"length, bare line ends", "HTTP/1.0 200 OK\nContent-Length: 2\n\nhi", false, State::Complete, "hi"},
        {"chunks with extensions and a trailer",
         ok + "Transfer-Encoding: chunked\r\n\r\n3;x=y\r\nabc\r\nA\r\n0123456789\r\n0\r\nT: v\r\n\r\n", false,
         State::Complete, "abc0123456789"},
        {"until close", ok + "\r\nall of it", true, State::Complete, "all of it"},
        {"interim reply first", "HTTP/1.1 100 Continue\r\n\r\n" + ok + "Content-Length: 1\r\n\r\nz", false,
         State::Complete, "z"},
        {"folded field", ok + "X: a\r\n b\r\nContent-Length: 0\r\n\r\n", false, State::Complete, ""},
        {"no body", "HTTP/1.1 204 No Content\r\n\r\n", false, State::Complete, ""},
        {"packed", ok + "Content-Encoding: deflate\r\n\r\n" + qCompress(QByteArray("packed")).mid(4), true,
         State::Complete, "packed"},
        {"header block past the bound", ok + "X: " + QByteArray(300, 'a') + "\r\n\r\n", false, State::Refused, ""},
        {"endless header line", ok + "X: " + QByteArray(1000, 'a'), false, State::Refused, ""},
        {"interim blocks count together",
         QByteArray("HTTP/1.1 100 Continue\r\nX: ") + QByteArray(100, 'a') + "\r\n\r\nHTTP/1.1 100 Continue\r\nX: "
             + QByteArray(100, 'a') + "\r\n\r\n" + ok + "\r\n",
         true, State::Refused, ""},
        {"announced past the bound", ok + "Content-Length: 65\r\n\r\n", false, State::Refused, ""},
        {"chunks past the bound", ok + "Transfer-Encoding: chunked\r\n\r\n40\r\n" + QByteArray(64, 'a') + "\r\n1\r\na\r\n",
         false, State::Refused, ""},
        {"until close past the bound", ok + "\r\n" + QByteArray(65, 'a'), true, State::Refused, ""},
        {"unpacks past the bound", ok + "Content-Encoding: gzip\r\n\r\n" + qCompress(QByteArray(1000, 'a')).mid(4), true,
         State::Refused, ""},
        {"no status line", "HTTP/2 200\r\n\r\n", false, State::Malformed, ""},
        {"two lengths", ok + "Content-Length: 1\r\nContent-Length: 2\r\n\r\nab", false, State::Malformed, ""},
        {"a length that is no number", ok + "Content-Length: -1\r\n\r\n", false, State::Malformed, ""},
        {"a chunk size that is no number", ok + "Transfer-Encoding: chunked\r\n\r\nzz\r\n", false, State::Malformed, ""},
        {"a damaged packed body", ok + "Content-Encoding: gzip\r\nContent-Length: 4\r\n\r\nnope", false, State::Malformed,
         ""},
        {"closed within the length", ok + "Content-Length: 9\r\n\r\nshort", true, State::Cut, ""},
        {"closed within the headers", ok + "X: a\r\n", true, State::Cut, ""},
    };
    for (const Case &c : cases) {
        for (const int piece : {c.bytes.size(), 1}) {
            const Read got = read(c.bytes, c.close, piece);
            EXPECT_EQ(got.state, c.state) << c.what << " in pieces of " << piece;
            EXPECT_EQ(got.body, c.body) << c.what << " in pieces of " << piece;
        }
    }
}

// Many short lines are bounded by their count as well as by their bytes.
TEST(HttpReplyReader, ManyShortHeaderLinesAreRefused)
{
    QByteArray many = "HTTP/1.1 200 OK\r\n";
    for (int i = 0; i < 1000; ++i)
        many += "a:\n";
    HttpReplyReader reader({64 * 1024, 64}, false);
    EXPECT_EQ(reader.feed(many.constData(), many.size()), State::Refused);
}

namespace {

// A reply of `head` then `piece` repeated without end, fed as the socket reads
// it (64 KiB at a time) until the reader stops or far more than any bound was
// fed. Gives the bytes fed and the reader's state.
struct Endless {
    qint64 fed = 0;
    State state = State::Reading;
};

Endless feed_endless(const HttpReplyReader::Bounds &bounds, const QByteArray &head, const QByteArray &piece)
{
    constexpr int kReadPiece = 64 * 1024;
    constexpr qint64 kGiveUp = 64 * 1024 * 1024;
    QByteArray stream = head;
    while (stream.size() < 4 * kReadPiece)
        stream += piece;
    HttpReplyReader reader(bounds, false);
    Endless got;
    // The stream repeats from the end of `head` on, whole pieces at a time.
    const int cycle = ((stream.size() - head.size()) / piece.size()) * piece.size();
    for (int at = 0; reader.state() == State::Reading && got.fed < kGiveUp;) {
        const int now = std::min(kReadPiece, head.size() + cycle - at);
        reader.feed(stream.constData() + at, now);
        got.fed += now;
        at += now;
        if (at == head.size() + cycle)
            at = head.size();
    }
    got.state = reader.state();
    return got;
}

} // namespace

// Every byte after the header block counts against the body's bound, the chunk
// lines, their extensions and the trailers as well as the body bytes: whatever
// the framing, a reply is refused before the reader has taken more than the
// header bound, the body bound and one read piece.
TEST(HttpReplyReader, ChunkFramingCountsAgainstTheBodyBound)
{
    const HttpReplyReader::Bounds bounds{64 * 1024, 1024 * 1024};
    const qint64 most = bounds.header_bytes + bounds.body_bytes + 64 * 1024;
    const QByteArray head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Case {
        const char *what;
        QByteArray head;
        QByteArray piece;
        State state;
    };
    const Case cases[] = {
        {"one-byte chunks with long extensions", head, "1;" + QByteArray(1000, 'e') + "\r\na\r\n", State::Refused},
        {"one-byte chunks", head, "1\r\na\r\n", State::Refused},
        {"empty extensions", head, "1;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\r\na\r\n", State::Refused},
        {"a chunk line without end", head + "1;", QByteArray(1000, 'x'), State::Malformed},
        {"trailer lines without end", head + "1\r\na\r\n0\r\n", "T: v\r\n", State::Refused},
        {"a trailer line without end", head + "0\r\nT: ", QByteArray(1000, 'v'), State::Refused},
    };
    for (const Case &c : cases) {
        const Endless got = feed_endless(bounds, c.head, c.piece);
        EXPECT_EQ(got.state, c.state) << c.what;
        EXPECT_LE(got.fed, most) << c.what;
    }
}

// A reply of many one-byte chunks within the bound is read whole, fed in any
// pieces, and the framing's bytes count: the same body framed with longer
// extensions passes the bound.
TEST(HttpReplyReader, ManySmallChunksWithinTheBound)
{
    const QByteArray head = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    const HttpReplyReader::Bounds bounds{1024, 64 * 1024};
    QByteArray body;
    QByteArray reply = head;
    for (int i = 0; i < 8000; ++i) {
        body += char('a' + i % 26);
        reply += "1\r\n" + body.right(1) + "\r\n";
    }
    reply += "0\r\nT: v\r\n\r\n";
    for (const int piece : {reply.size(), 7, 64 * 1024}) {
        HttpReplyReader reader(bounds, false);
        for (int at = 0; at < reply.size(); at += piece)
            reader.feed(reply.constData() + at, std::min(piece, reply.size() - at));
        EXPECT_EQ(reader.state(), State::Complete) << piece;
        EXPECT_EQ(reader.body(), body) << piece;
    }
    // 8000 body bytes, but 8000 × 1007 after the header block.
    QByteArray padded = head;
    for (int i = 0; i < 8000; ++i)
        padded += "1;" + QByteArray(1000, 'e') + "\r\na\r\n";
    HttpReplyReader reader(bounds, false);
    EXPECT_EQ(reader.feed(padded.constData(), padded.size()), State::Refused);
}
