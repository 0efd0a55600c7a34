#include "services/installation_id.h"

#include "core/store_root.h"
#include "services/profile_text_file.h"

#include <QDebug>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QUuid>

namespace kv_services {

namespace {

// "" below a folder that is not absolute (an unset profile root): such an id
// is neither read nor written.
QString id_path(const QString &folder)
{
    return kv_store::path_below(folder, QLatin1String(kIdFile));
}

// "{inner}..." becomes "%7Binner%7D"; anything else stays as it is.
QString stored_form(const QString &text)
{
    if (!text.startsWith(QLatin1Char('{')))
        return text;
    const int close = text.indexOf(QLatin1Char('}'), 1);
    const QString inner = close < 0 ? text.mid(1) : text.mid(1, close - 1);
    return QStringLiteral("%7B") + inner + QStringLiteral("%7D");
}

// The id this run made or set, per profile root: a run that cannot store its
// id (UUID.txt a link, a full disk) keeps using the one it made.
QMutex &run_lock()
{
    static QMutex lock;
    return lock;
}
QHash<QString, QString> &run_ids()
{
    static QHash<QString, QString> ids;
    return ids;
}
void remember(const QString &profileRoot, const QString &id)
{
    const QMutexLocker locker(&run_lock());
    run_ids().insert(profileRoot, id);
}
QString remembered(const QString &profileRoot)
{
    const QMutexLocker locker(&run_lock());
    return run_ids().value(profileRoot);
}

} // namespace

QString read_installation_id(const QString &profileRoot, const QString &programDir)
{
    if (const auto stored = read_text_file(id_path(profileRoot)))
        return stored_form(*stored);
    qDebug() << "APPDATA File not find";
    const QString made = remembered(profileRoot);
    if (!made.isEmpty())
        return made;
    if (!programDir.isEmpty()) {
        if (const auto shipped = read_text_file(id_path(programDir))) {
            const QString id = stored_form(*shipped);
            write_installation_id(profileRoot, id);
            return id;
        }
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    write_installation_id(profileRoot, id);
    return id;
}

bool write_installation_id(const QString &profileRoot, const QString &id)
{
    remember(profileRoot, id);
    return write_latin1_file(id_path(profileRoot), id);
}

bool delete_installation_id(const QString &profileRoot)
{
    {
        const QMutexLocker locker(&run_lock());
        run_ids().remove(profileRoot);
    }
    return remove_file(id_path(profileRoot));
}

} // namespace kv_services
