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
