/*
 * Runs the target stored in a key assignment of type "5". An extra of "0" sends the value to
 * launch_program, any other extra sends it to launch_web. Both check the target first and return
 * Refused if it does not pass; after that the result names the route taken, and a failed start or
 * open is only logged.
 */
#include "keys/assign/launch_key.h"

#include "platform/program_start.h"

#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>

namespace kv_assign {

bool DesktopUrlOpener::open(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

namespace {

LaunchResult launch_program(const QString &path, kv::ProgramStarter &starter, UrlOpener &opener)
{
    const QFileInfo info(path);
    // A relative path is refused because it would depend on the current directory of the process.
    if (path.isEmpty() || !info.isAbsolute() || !info.exists()) {
        qWarning() << "launch key: no file at" << path;
        return LaunchResult::Refused;
    }
    // Folders can count as executable too, hence isFile(). Folders and plain documents fall
    // through to the desktop's handler.
    if (info.isFile() && info.isExecutable()) {
        const kv::ProgramStart run = starter.start_detached_and_wait(info.absoluteFilePath(), {}, 0);
        if (!run.started)
            qWarning() << "launch key: program did not start" << path;
        return LaunchResult::Started;
    }
    if (!opener.open(QUrl::fromLocalFile(path)))
        qWarning() << "launch key: no handler opened" << path;
    return LaunchResult::Opened;
}

LaunchResult launch_web(const QString &address, UrlOpener &opener)
{
    // fromUserInput puts http in front of a bare host name, but can also turn an absolute path
    // into a file URL, which the scheme check below refuses.
    const QUrl url = QUrl::fromUserInput(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning() << "launch key: not a web address" << address;
        return LaunchResult::Refused;
    }
    if (!opener.open(url))
        qWarning() << "launch key: no handler opened" << url;
    return LaunchResult::Opened;
}

} // namespace

LaunchResult launch_key(const KeyAssignment &key, kv::ProgramStarter &starter, UrlOpener &opener)
{
    if (key.type != QLatin1String("5"))
        return LaunchResult::None;
    return key.extra == QLatin1String("0") ? launch_program(key.value, starter, opener) : launch_web(key.value, opener);
}

} // namespace kv_assign
