#pragma once
// The keyboards' own commands: the take-over sequence written when the handle
// arrives, and the game-mode and Windows-lock state kept in step with the keys
// that toggle them. Pure data and report builders; the command object owns
// one state and writes what it builds.
#include <QByteArray>

#include <array>

namespace kv::commands {

constexpr int kCommandSize = 64;

// The eight take-over reports, in the order they are written.
QByteArray takeOverReport(int index);  // index 0..7
constexpr int kTakeOverCount = 8;

// Key codes (as the reader reports them) a model's keyboard uses; -1 pads.
struct KeyboardCodes {
    std::array<int, 2> gameKeys;          // read_game_type: toggle game mode
    std::array<int, 3> lockKeysOfGame;    // read_game_type: toggle Windows lock
    std::array<int, 3> lockKeys;          // read_win_lock_type: toggle Windows lock
};

bool hasCode(const std::array<int, 2> &codes, int code);
bool hasCode(const std::array<int, 3> &codes, int code);

struct KeyboardModeState {
    bool game = false;     // byte 7 bit 7 of the function-set data
    bool winLock = false;  // byte 4 bit 0
    bool keyLock = false;  // the inverse of byte 7 bit 5

    // Stores the three flags from function-set data (52 10 ...); a report
    // shorter than 8 bytes changes nothing and answers false.
    bool readFunctionSet(const QByteArray &report);

    // 51 91 00 00 m: m = 1 while the game flag is clear.
    QByteArray gameModeReport() const;
    // 51 10 00 00 w FF FF c: w = FF with the Windows lock, else FE;
    // c = game << 7 | (inverse key lock) << 5 | 0x5F.
    QByteArray functionSetReport() const;
};

} // namespace kv::commands
