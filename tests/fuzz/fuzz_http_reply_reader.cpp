// Replies from outside services: the fuzzer's bytes are fed to the HTTP reply
// reader in pieces whose size the first byte sets, then the connection ends.
// Whatever comes, nothing it holds passes its bounds.
#include "services/http_reply_reader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const kv_services::HttpReplyReader::Bounds bounds{4096, 4096};
    kv_services::HttpReplyReader reader(bounds, true);
    const size_t piece = 1 + data[0] % 64;
    const char *bytes = reinterpret_cast<const char *>(data + 1);
    for (size_t at = 0; at + 1 < size; at += piece)
        reader.feed(bytes + at, qint64(std::min(piece, size - 1 - at)));
    reader.closed();
    if (reader.body().size() > bounds.body_bytes || reader.headers().size() > 200)
        std::abort();
    return 0;
}
