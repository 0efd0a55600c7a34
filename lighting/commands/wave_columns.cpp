/*
 * Widens one colour channel by interleaving midpoints, reading missing input as 0 and ignoring
 * columns past the eleventh.
 */
#include "lighting/commands/wave_columns.h"

#include <cstdlib>

namespace kv::commands {

namespace {
int halfway(int from, int to)
{
    // The half step truncates, so an odd gap lands nearer `from`: 5 to 10 gives 7, 10 to 5 gives
    // 8.
    const int d = std::abs(to - from) / 2;
    return from < to ? from + d : from - d;
}
} // namespace

std::array<int, kExpandedColumns> expandWaveColumns(const QVector<int> &columns)
{
    auto in = [&columns](int j) { return j < columns.size() ? columns.at(j) : 0; };
    std::array<int, kExpandedColumns> out{};
    for (int j = 0; j < kBroadcastColumns; ++j)
        out[2 * j] = in(j);
    for (int j = 1; j < kBroadcastColumns; ++j)
        out[2 * j - 1] = halfway(in(j - 1), in(j));
    out[21] = in(10);
    out[22] = halfway(in(0), in(10));
    return out;
}

} // namespace kv::commands
