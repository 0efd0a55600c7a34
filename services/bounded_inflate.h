#pragma once
// Unpacks a gzip or zlib stream piece by piece into a buffer that never holds
// more than a fixed number of bytes: past it the stream is given up.
#include <QByteArray>
#include <QtGlobal>

#include <memory>

namespace kv_services {

class BoundedInflate
{
public:
    enum class Result { Ok, Over, Bad };

    explicit BoundedInflate(qint64 limit);
    ~BoundedInflate();
    BoundedInflate(const BoundedInflate &) = delete;
    BoundedInflate &operator=(const BoundedInflate &) = delete;

    // Appends what `data` unpacks to onto `out`; Over once `out` would hold
    // more than the limit, Bad for a damaged stream.
    Result add(const char *data, qint64 size, QByteArray &out);
    // The stream has ended as its format says.
    bool ended() const { return m_ended; }

private:
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    qint64 m_limit;
    bool m_ended = false;
    bool m_bad = false;
};

} // namespace kv_services
