/*
 * Checks a stored path and, if nothing speaks against it, starts it as a detached process.
 * startProgram() relies on launchRefusal() for the decision and logs the reason it returns.
 */
#include "devicelib/ifvantyx/programstart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include "devicelib/ifvantyx/vantyxlog.h"

namespace ifvantyx {

QString launchRefusal(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("no program stored");
    if (!QDir::isAbsolutePath(path))
        return QStringLiteral("not an absolute path");
    const QFileInfo info(path);
    // Existence is tested before the file type, so a missing file and a folder get different
    // reasons.
    if (!info.exists())
        return QStringLiteral("no such file");
    if (!info.isFile())
        return QStringLiteral("not a regular file");
    if (!info.isExecutable())
        return QStringLiteral("not executable");
    // Opening the file is the readability test; it closes again when the function returns.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
    return {};
}

bool startProgram(const QString &path)
{
    const QString refusal = launchRefusal(path);
    if (!refusal.isEmpty()) {
        qCWarning(lcVantyx) << "Launch key: not starting" << path << "-" << refusal;
        return false;
    }
    qint64 pid = 0;
    // The path is passed apart from the empty argument list, so blanks in it do not split it into
    // arguments.
    if (!QProcess::startDetached(path, QStringList(), QString(), &pid)) {
        qCWarning(lcVantyx) << "Launch key: could not start" << path;
        return false;
    }
    qCInfo(lcVantyx) << "Launch key: started" << path << "pid" << pid;
    return true;
}

} // namespace ifvantyx
