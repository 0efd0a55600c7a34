/*
 * Keeps one process-wide root folder behind a read-write lock and builds file paths from it.
 * set_root() admits only absolute or empty folders, and path_below() checks again because it also
 * takes folders from its callers.
 */
#include "core/store_root.h"

#include <QAtomicInt>
#include <QDebug>
#include <QDir>
#include <QReadLocker>
#include <QReadWriteLock>
#include <QWriteLocker>

namespace kv_store {

namespace {

struct Root {
    QReadWriteLock lock;
    QString folder;
};

Root &the_root()
{
    // Never destroyed: a profile read while the program ends still finds it.
    static Root *const root = new Root;
    return *root;
}

// Goes from 0 to 1 once, so just the first refused path is logged, whichever folder it was for.
QAtomicInt saidUnset{0};

} // namespace

QString root()
{
    Root &r = the_root();
    const QReadLocker locker(&r.lock);
    return r.folder;
}

bool set_root(const QString &folder)
{
    // An empty folder passes unchecked, as it unsets the root.
    if (!folder.isEmpty() && QDir::isRelativePath(folder)) {
        qWarning() << "profile store: refused a profile root that is not an absolute folder:" << folder;
        return false;
    }
    Root &r = the_root();
    const QWriteLocker locker(&r.lock);
    r.folder = folder;
    return true;
}

QString path_below(const QString &folder, const QString &relative)
{
    if (folder.isEmpty() || QDir::isRelativePath(folder)) {
        if (saidUnset.testAndSetRelaxed(0, 1))
            qWarning() << "profile store: no profile root is set - nothing is read or written below" << folder;
        return QString();
    }
    QString path = folder;
    // "/data" and "/data/" both give "/data/a.ini" for "a.ini".
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + relative;
}

QString path_below_root(const QString &relative)
{
    return path_below(root(), relative);
}

} // namespace kv_store
