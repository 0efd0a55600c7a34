// The byte transform of the firmware package. The constants come from the build
// (FLASHMATE_SCRAMBLE_PASS1, _PASS2, _NIBBLE in CMake) and must match the
// packer that made the package.
#pragma once

#include <cstddef>
#include <cstdint>

#ifndef FLASHMATE_PASS1_BLOCK
#error "the scramble constants come from updater/CMakeLists.txt"
#endif

struct ScrambleConstants
{
    int block1, pos1a, pos1b; // first pass: block length, exchanged positions
    int block2, pos2a, pos2b; // second pass
    int nibble;               // subtracted from the low half before the halves change places
};

constexpr ScrambleConstants kScramble{FLASHMATE_PASS1_BLOCK, FLASHMATE_PASS1_A, FLASHMATE_PASS1_B,
                                      FLASHMATE_PASS2_BLOCK, FLASHMATE_PASS2_A, FLASHMATE_PASS2_B,
                                      FLASHMATE_NIBBLE};
static_assert(kScramble.block1 > 0 && kScramble.pos1a >= 0 && kScramble.pos1a < kScramble.block1 &&
                  kScramble.pos1b >= 0 && kScramble.pos1b < kScramble.block1,
              "first pass positions lie inside its block");
static_assert(kScramble.block2 > 0 && kScramble.pos2a >= 0 && kScramble.pos2a < kScramble.block2 &&
                  kScramble.pos2b >= 0 && kScramble.pos2b < kScramble.block2,
              "second pass positions lie inside its block");

// Undoes the packer's transform in place (any length).
void descramble_package(uint8_t *buffer, size_t length);
// The packer's side: the inverse passes in reverse order.
void scramble_package(uint8_t *buffer, size_t length);
