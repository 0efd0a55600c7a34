#pragma once
// Number parsing of the older device library: decimal or 0x-prefixed hexadecimal,
// a sign, and blank- or comma-separated lists where the last number counts.

namespace ifvantyx {

// Sets *out and returns 1 when the text parses, else sets *out to 0 and returns 0.
// A null out or text returns 0 (and leaves a null out alone).
int stringToInteger(int *out, const wchar_t *text);

} // namespace ifvantyx
