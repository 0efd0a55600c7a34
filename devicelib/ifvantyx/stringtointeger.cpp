/*
 * Parses text in one pass, one character at a time, keeping the number read so far, its base and
 * the previous character.
 */
#include "devicelib/ifvantyx/stringtointeger.h"

#include <cstdint>

namespace ifvantyx {

int stringToInteger(int *out, const wchar_t *text)
{
    if (out == nullptr)
        return 0;
    *out = 0;
    if (text == nullptr)
        return 0;

    // Unsigned so that long inputs wrap the way 32-bit arithmetic does, without
    // signed overflow.
    std::uint32_t value = 0;
    std::uint32_t base = 10;
    bool negative = false;
    wchar_t previous = L'\0';
    for (const wchar_t *p = text; *p != L'\0'; previous = *p, ++p) {
        const wchar_t c = *p;
        if (c >= L'0' && c <= L'9') {
            // In "0x1F" the x sets base 16, then 1 gives 1 and F gives 1 * 16 + 15 = 31.
            value = value * base + static_cast<std::uint32_t>(c - L'0');
        } else if ((c >= L'A' && c <= L'F') || (c >= L'a' && c <= L'f')) {
            if (base != 16)
                return 0;
            const wchar_t first = (c >= L'a') ? L'a' : L'A';
            value = value * 16 + 10 + static_cast<std::uint32_t>(c - first);
        } else if (c == L'x' || c == L'X') {
            // The x counts as a prefix directly after a 0 while the value is still 0.
            if (value == 0 && previous == L'0')
                base = 16;
        } else if (c == L'+' || c == L'-') {
            value = 0;
            base = 10;
            negative = (c == L'-');
        } else if (c == L' ') {
            if (previous != L' ' && previous != L',') {
                value = 0;
                base = 10;
            }
        } else if (c == L',') {
            // In "12, 34" the comma clears 12, the blank after it changes nothing, and 34 is the
            // result.
            if (p == text || previous != L' ') {
                value = 0;
                base = 10;
            }
        } else {
            return 0;
        }
    }
    if (negative)
        value = 0u - value;
    *out = static_cast<int>(value);
    return 1;
}

} // namespace ifvantyx
