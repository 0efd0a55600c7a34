/*
 * A scan, an activation and a colour write each report failure through their own return value (0,
 * 0 and -1), and one flag per library object keeps the log to a single line.
 */
#include "transport/pad_library.h"

#include <QDebug>

namespace kv {

void AbsentPadLibrary::logOnce()
{
    // exchange returns the old value, so only the first of several racing calls logs.
    if (!m_logged.exchange(true))
        qInfo().noquote() << QStringLiteral("%1 is not available on this system: the %2 stays unlit")
                                 .arg(QLatin1String(m_library), QLatin1String(m_pad));
}

int AbsentPadLibrary::scaningConnectedDevices()
{
    logOnce();
    return 0;
}

int AbsentPadLibrary::activatingDevice(int)
{
    logOnce();
    return 0;
}

int AbsentPadLibrary::ledCtrl(const unsigned char *, int)
{
    logOnce();
    return kNotAvailable;
}

PadLedLibrary &trsextLibrary()
{
    static AbsentPadLibrary library("IfTrsext", "extended mouse pad");
    return library;
}

PadLedLibrary &briskoExtLibrary()
{
    static AbsentPadLibrary library("IfBriskoExt", "large mouse pad");
    return library;
}

} // namespace kv
