// The macro block the mouse plays back for a button: a header and up to 52
// events of four bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace kvmouse {

// One macro event as the caller passes it.
struct MacroEvent {
    int key;     // the main program's key number (or a mouse button code)
    int flag;    // bit 0: the key-release form (bit 7 of the macro key code)
    int delay;   // milliseconds, low 16 bits used
};

constexpr size_t kMacroBlockSize = 2048;
constexpr int kMaxMacroEvents = 52;
using MacroBlock = std::array<uint8_t, kMacroBlockSize>;

uint8_t macroKeyCode(int key);
// count must be 0..52; events holds count pointers (a null event is sent as zeros).
MacroBlock buildMacroBlock(int mode, int count, const MacroEvent *const *events, int repeat);

} // namespace kvmouse
