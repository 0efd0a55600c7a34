/*
 * Reads the leading major and minor numbers of the kernel release and packs them into one integer.
 */
#include "devicelib/ifvantyx/osversion.h"

#include <cctype>
#include <sys/utsname.h>

namespace ifvantyx {

namespace {

// Reads decimal digits at *p; -1 when there are none.
int readNumber(const char *&p)
{
    if (!std::isdigit(static_cast<unsigned char>(*p)))
        return -1;
    int value = 0;
    while (std::isdigit(static_cast<unsigned char>(*p))) {
        // The limit keeps value at 999999 or less, so a long run of digits cannot overflow; the
        // remaining digits are still consumed.
        if (value < 100000)
            value = value * 10 + (*p - '0');
        ++p;
    }
    return value;
}

} // namespace

int versionFromRelease(const char *release)
{
    if (release == nullptr)
        return 0;
    const char *p = release;
    const int major = readNumber(p);
    if (major < 0)
        return 0;
    int minor = 0;
    if (*p == '.') {
        ++p;
        minor = readNumber(p);
        if (minor < 0)
            minor = 0;
    }
    // For 6.1.0-18-amd64 this gives 0x0601, or 1537; a missing minor counts as 0.
    return ((major & 0xFF) << 8) | (minor & 0xFF);
}

int osVersion()
{
    struct utsname name;
    if (uname(&name) != 0)
        return 0;
    return versionFromRelease(name.release);
}

} // namespace ifvantyx
