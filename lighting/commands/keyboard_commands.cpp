/*
 * Builds zero-padded reports of kCommandSize bytes for the take-over sequence and for the game,
 * Windows-lock and key-lock flags. readFunctionSet takes the flags out of received data, and the
 * two report methods encode whatever the flags hold at that moment, so a caller changes the state
 * first and then builds.
 */
#include "lighting/commands/keyboard_commands.h"

#include <algorithm>
#include <initializer_list>

namespace kv::commands {

namespace {

QByteArray report(std::initializer_list<unsigned char> head)
{
    QByteArray out(kCommandSize, '\0');
    int i = 0;
    for (unsigned char b : head)
        out[i++] = static_cast<char>(b);
    return out;
}

struct TakeOver {
    unsigned char bytes[5];
    int length;
};

// Each length is stored beside its bytes because zeros can belong to a report, as in the second
// entry.
constexpr TakeOver kTakeOver[kTakeOverCount] = {
    {{0x41, 0x03}, 2}, {{0x43, 0x00, 0x00, 0x00, 0x01}, 5}, {{0x51}, 1}, {{0x50}, 1},
    {{0x12, 0x22}, 2}, {{0x52, 0x92}, 2},                   {{0x52, 0x10}, 2}, {{0x40, 0x61}, 2},
};

} // namespace

QByteArray takeOverReport(int index)
{
    QByteArray out(kCommandSize, '\0');
    if (index < 0 || index >= kTakeOverCount)
        return out;
    for (int i = 0; i < kTakeOver[index].length; ++i)
        out[i] = static_cast<char>(kTakeOver[index].bytes[i]);
    return out;
}

bool hasCode(const std::array<int, 2> &codes, int code)
{
    // Negative codes are refused first, otherwise -1 would match the padding.
    return code >= 0 && std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool hasCode(const std::array<int, 3> &codes, int code)
{
    return code >= 0 && std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool KeyboardModeState::readFunctionSet(const QByteArray &data)
{
    if (data.size() < 8)
        return false;
    const auto byte7 = static_cast<unsigned char>(data.at(7));
    const auto byte4 = static_cast<unsigned char>(data.at(4));
    game = (byte7 & 0x80) != 0;
    winLock = (byte4 & 0x01) != 0;
    keyLock = (byte7 & 0x20) == 0;
    return true;
}

QByteArray KeyboardModeState::gameModeReport() const
{
    return report({0x51, 0x91, 0x00, 0x00, static_cast<unsigned char>(game ? 0 : 1)});
}

QByteArray KeyboardModeState::functionSetReport() const
{
    const unsigned char w = winLock ? 0xFF : 0xFE;
    // 0x5F leaves bits 7 and 5 to the flags: game on with key lock off gives 0xFF, the reverse
    // gives 0x5F.
    const unsigned char c = static_cast<unsigned char>((game ? 0x80 : 0) | (keyLock ? 0 : 0x20) | 0x5F);
    return report({0x51, 0x10, 0x00, 0x00, w, 0xFF, 0xFF, c});
}

} // namespace kv::commands
