#include "platform/profile_root.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <atomic>

namespace kv {

namespace {

const char *const kBelowDataHome = "/Kv/KV_PREMIUM_Z7";

void say_once(std::atomic<bool> &said, const QByteArray &value, const char *what)
{
    if (!said.exchange(true))
        qWarning().noquote() << "profile root:" << what << QString::fromLatin1(value.toPercentEncoding("/"));
}

// The data home as the environment names it, byte for byte: XDG_DATA_HOME
// when it is an absolute path (a relative one is ignored, as the base-folder
// rules say), else $HOME/.local/share. Empty when the bytes make no name in
// the locale's encoding: Qt would write below another folder.
QString data_home()
{
    if (QStandardPaths::isTestModeEnabled())
        return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    static std::atomic<bool> saidRelative{false};
    static std::atomic<bool> saidUnnamed{false};
    const QByteArray xdg = qgetenv("XDG_DATA_HOME");
    QByteArray base;
    if (xdg.startsWith('/')) {
        base = xdg;
    } else {
        if (!xdg.isEmpty())
            say_once(saidRelative, xdg, "XDG_DATA_HOME is not an absolute path, ignored:");
        const QByteArray home = qgetenv("HOME");
        base = (home.isEmpty() ? QFile::encodeName(QDir::homePath()) : home) + "/.local/share";
    }
    if (QFile::encodeName(QFile::decodeName(base)) != base) {
        say_once(saidUnnamed, base,
                 "the data folder cannot be named in this locale's encoding - nothing is saved this run:");
        return QString();
    }
    return QFile::decodeName(base);
}

// A private folder of this run, removed at its end: the run works as usual
// and nothing of it stays.
QString unsaved_root()
{
    static QTemporaryDir scratch(QStringLiteral("/tmp/kv-pellix-unsaved-XXXXXX"));
    return scratch.isValid() ? scratch.path() + QLatin1String(kBelowDataHome) : QString();
}

} // namespace

QString StandardProfileRoot::path() const
{
    const QString home = data_home();
    return home.isEmpty() ? unsaved_root() : home + QLatin1String(kBelowDataHome);
}

QString profile_root()
{
    return StandardProfileRoot().path();
}

} // namespace kv
