/*
 * Runs packed input through zlib's inflate into a 16 KiB scratch piece and appends each piece to
 * the caller's buffer only after checking it against the limit. The zlib state lives in Stream
 * across calls, so a stream may be split anywhere between two add() calls.
 */
#include "services/bounded_inflate.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace kv_services {

struct BoundedInflate::Stream {
    z_stream z{};
    bool open = false;
};

BoundedInflate::BoundedInflate(qint64 limit)
    : m_stream(std::make_unique<Stream>()), m_limit(limit)
{
    // 32 added to the window bits: a gzip or a zlib header, whichever comes.
    m_stream->open = inflateInit2(&m_stream->z, MAX_WBITS + 32) == Z_OK;
    // If zlib fails to start, each add() answers Bad and the destructor has nothing to close.
    m_bad = !m_stream->open;
}

BoundedInflate::~BoundedInflate()
{
    if (m_stream->open)
        inflateEnd(&m_stream->z);
}

BoundedInflate::Result BoundedInflate::add(const char *data, qint64 size, QByteArray &out)
{
    if (m_bad)
        return Result::Bad;
    std::array<Bytef, 16 * 1024> piece{};
    z_stream &z = m_stream->z;
    // Input after the end of the stream is ignored, and the answer is still Ok.
    while (size > 0 && !m_ended) {
        const uInt now = static_cast<uInt>(std::min<qint64>(size, 1 << 20));
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data));
        z.avail_in = now;
        do {
            z.next_out = piece.data();
            z.avail_out = static_cast<uInt>(piece.size());
            const int result = inflate(&z, Z_NO_FLUSH);
            if (result != Z_OK && result != Z_STREAM_END && result != Z_BUF_ERROR) {
                m_bad = true;
                return Result::Bad;
            }
            const qint64 made = static_cast<qint64>(piece.size() - z.avail_out);
            // Checked before appending: with a limit of 20000, a first full piece leaves 16384
            // bytes in `out`, and a second would make 32768, so it is dropped and Over returned.
            if (out.size() + made > m_limit)
                return Result::Over;
            out.append(reinterpret_cast<const char *>(piece.data()), static_cast<int>(made));
            if (result == Z_STREAM_END)
                m_ended = true;
            // Z_BUF_ERROR without output only means that zlib needs more input.
            if (result == Z_BUF_ERROR && made == 0)
                break;
        } while (!m_ended && (z.avail_in > 0 || z.avail_out == 0));
        const qint64 used = now - z.avail_in;
        data += used;
        size -= used;
        if (used == 0)
            break;
    }
    return Result::Ok;
}

} // namespace kv_services
