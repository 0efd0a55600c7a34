/*
 * Finds the program path stored for a launch key in an INI file. The caller builds a key with
 * valueName() and passes it to programFor(), which opens the file anew each time, so edits take
 * effect without a restart.
 */
#include "devicelib/ifvantyx/launchkeystore.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace ifvantyx {

LaunchKeyStore::LaunchKeyStore(QString fileName)
    : m_fileName(std::move(fileName))
{
}

QString LaunchKeyStore::defaultFileName()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
           + QStringLiteral("/Kv/KV_PREMIUM_Z7/IcKd58Dll.ini");
}

QString LaunchKeyStore::valueName(std::uint16_t vid, std::uint16_t pid, int keyGroup, int key)
{
    const quint32 id = (static_cast<quint32>(vid) << 16) | pid;
    // The hex is lower case without padding: vid 0x0123, pid 0x0045, group 0 and key 2 give
    // Launch_id1230045_0_2.
    return QStringLiteral("Launch_id%1_%2_%3")
        .arg(id, 0, 16)
        .arg(keyGroup)
        .arg(key);
}

QString LaunchKeyStore::programFor(const QString &valueName) const
{
    const QString fileName = m_fileName.isEmpty() ? defaultFileName() : m_fileName;
    if (!QFileInfo(fileName).isFile())
        return {};
    // Read only: nothing is set, so nothing is ever written back.
    const QSettings store(fileName, QSettings::IniFormat);
    const QVariant value = store.value(valueName);
    QString path;
    // QSettings splits an unquoted INI value at its commas, so a path such as /opt/a,b arrives as
    // a list and is joined again.
    if (value.type() == QVariant::StringList)
        path = value.toStringList().join(QLatin1Char(','));
    else
        path = value.toString();
    if (path.size() > kMaxPathLength)
        return {};
    return path;
}

} // namespace ifvantyx
