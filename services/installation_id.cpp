#include "services/installation_id.h"

#include "core/process_globals.h"
#include "services/profile_text_file.h"

#include <QDebug>
#include <QUuid>

namespace kv_services {

namespace {

QString id_path(const QString &folder)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QLatin1String(kIdFile);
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

} // namespace

QString read_installation_id(const QString &profileRoot, const QString &programDir)
{
    if (const auto stored = read_text_file(id_path(profileRoot)))
        return stored_form(*stored);
    qDebug() << "APPDATA File not find";
    if (!programDir.isEmpty()) {
        if (const auto shipped = read_text_file(id_path(programDir))) {
            const QString id = stored_form(*shipped);
            write_installation_id(profileRoot, id);
            return id;
        }
    }
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    uuid_text = id;
    write_installation_id(profileRoot, id);
    return id;
}

bool write_installation_id(const QString &profileRoot, const QString &id)
{
    return write_latin1_file(id_path(profileRoot), id);
}

bool delete_installation_id(const QString &profileRoot)
{
    return remove_file(id_path(profileRoot));
}

} // namespace kv_services
