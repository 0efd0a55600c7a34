#pragma once
// The system version the older device library reports: (major << 8) | minor.
// On Linux these are the kernel's release numbers.

namespace ifvantyx {

// Parses a kernel release text such as "6.1.0-18-amd64"; 0 when it does not start
// with a number. Each part is kept to its 8 bits.
int versionFromRelease(const char *release);

// The running kernel's version (uname); 0 when it cannot be had.
int osVersion();

} // namespace ifvantyx
