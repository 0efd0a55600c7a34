/*
 * Changes package bytes in place: two passes swap a pair of positions in every full block, and one
 * pass turns each byte by itself. A swap undoes itself, so the two directions share it and differ
 * in order and in the byte step.
 */
#include "updater/package/scramble.h"

#include <utility>

namespace {

void exchangeInBlocks(uint8_t *b, size_t n, int block, int pa, int pb)
{
    const size_t len = size_t(block);
    // A tail shorter than one block is not swapped.
    for (size_t start = 0; start + len <= n; start += len)
        std::swap(b[start + size_t(pa)], b[start + size_t(pb)]);
}

// With a nibble of 3, 0x5A gives low = 0xA - 3 = 7, so 0x75; halvesBack makes 0x5A of it again.
uint8_t halvesForward(uint8_t v)
{
    const uint8_t low = uint8_t((v - kScramble.nibble) & 0x0F);
    return uint8_t((low << 4) | (v >> 4));
}

uint8_t halvesBack(uint8_t v)
{
    const uint8_t high = uint8_t(v & 0x0F);
    const uint8_t low = uint8_t(((v >> 4) + kScramble.nibble) & 0x0F);
    return uint8_t((high << 4) | low);
}

} // namespace

void descramble_package(uint8_t *buffer, size_t length)
{
    exchangeInBlocks(buffer, length, kScramble.block1, kScramble.pos1a, kScramble.pos1b);
    exchangeInBlocks(buffer, length, kScramble.block2, kScramble.pos2a, kScramble.pos2b);
    for (size_t i = 0; i < length; ++i)
        buffer[i] = halvesForward(buffer[i]);
}

void scramble_package(uint8_t *buffer, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        buffer[i] = halvesBack(buffer[i]);
    exchangeInBlocks(buffer, length, kScramble.block2, kScramble.pos2a, kScramble.pos2b);
    exchangeInBlocks(buffer, length, kScramble.block1, kScramble.pos1a, kScramble.pos1b);
}
