#include "platform/hwmon_temperature_source.h"

#include <QDebug>
#include <QDir>
#include <QFile>

namespace kv {

namespace {

QString readTrimmed(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // sysfs attributes are one short line; never read more than a page.
    return QString::fromUtf8(file.read(4096)).trimmed();
}

} // namespace

HwmonTemperatureSource::HwmonTemperatureSource(QString root) : m_root(std::move(root)) {}

const QStringList &HwmonTemperatureSource::allowed_label_prefixes()
{
    static const QStringList prefixes{
        QStringLiteral("Package id"), QStringLiteral("Core "), QStringLiteral("Tctl"), QStringLiteral("Tdie"),
        QStringLiteral("Tccd"),       QStringLiteral("CPU"),   QStringLiteral("cpu"),
    };
    return prefixes;
}

const QStringList &HwmonTemperatureSource::allowed_chip_names()
{
    static const QStringList names{
        QStringLiteral("coretemp"), QStringLiteral("k10temp"), QStringLiteral("zenpower"),
        QStringLiteral("cpu_thermal"),
    };
    return names;
}

bool HwmonTemperatureSource::label_allowed(const QString &label)
{
    for (const QString &prefix : allowed_label_prefixes()) {
        if (label.startsWith(prefix))
            return true;
    }
    return false;
}

std::optional<int> HwmonTemperatureSource::read_max_celsius()
{
    std::optional<int> best;
    const QDir root(m_root);
    const QStringList chips = root.entryList(QStringList{QStringLiteral("hwmon*")}, QDir::Dirs | QDir::NoDotAndDotDot,
                                             QDir::Name);
    for (const QString &chip : chips) {
        const QDir dir(root.filePath(chip));
        const QString chipName = readTrimmed(dir.filePath(QStringLiteral("name")));
        const bool chipAllowed = allowed_chip_names().contains(chipName);
        const QStringList inputs =
            dir.entryList(QStringList{QStringLiteral("temp*_input")}, QDir::Files | QDir::System, QDir::Name);
        for (const QString &input : inputs) {
            const QString stem = input.left(input.size() - int(sizeof("_input") - 1));
            const QString label = readTrimmed(dir.filePath(stem + QStringLiteral("_label")));
            if (label.isEmpty() ? !chipAllowed : !label_allowed(label))
                continue;
            bool ok = false;
            const qlonglong milli = readTrimmed(dir.filePath(input)).toLongLong(&ok);
            // Sensors report millidegrees; anything outside -100..250 C is a
            // broken sensor, not a temperature.
            if (!ok || milli < -100000 || milli > 250000)
                continue;
            const int celsius = int(milli / 1000);
            if (!best || celsius > *best)
                best = celsius;
        }
    }
    return best;
}

} // namespace kv
