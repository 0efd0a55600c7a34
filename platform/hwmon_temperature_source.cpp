/*
 * Finds the highest CPU temperature among the hwmon sensors under a root folder. read_max_celsius
 * walks each hwmon folder and its temp*_input files, and lets a sensor count by its label or, when
 * it has none, by the name of its chip. The allowed labels and chip names are fixed sets built on
 * first use. Every call reads the files afresh and keeps no reading between calls.
 */
#include "platform/hwmon_temperature_source.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSet>

namespace kv {

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file; the caller relies
// on this for sensors without a label file.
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

const QSet<QString> &HwmonTemperatureSource::allowed_labels()
{
    static const QSet<QString> labels = [] {
        QSet<QString> set{QStringLiteral("Core MAX"), QStringLiteral("CPU"), QStringLiteral("CPU Package"),
                          QStringLiteral("Tctl"), QStringLiteral("Tdie")};
        const auto numbered = [&set](const QString &stem, int from, int to) {
            for (int i = from; i <= to; ++i)
                set.insert(stem + QString::number(i));
        };
        // Both ends are included: "Core #0" to "Core #7". Labels must match whole and in the same
        // case.
        numbered(QStringLiteral("Core #"), 0, 7);
        numbered(QStringLiteral("CPU "), 0, 7);
        numbered(QStringLiteral("Temperature "), 1, 8);
        // The names the Linux drivers give the same sensors.
        numbered(QStringLiteral("Package id "), 0, 7);
        numbered(QStringLiteral("Core "), 0, 63);
        numbered(QStringLiteral("Tccd"), 1, 12);
        return set;
    }();
    return labels;
}

const QStringList &HwmonTemperatureSource::allowed_chip_names()
{
    static const QStringList names{
        QStringLiteral("coretemp"), QStringLiteral("k10temp"), QStringLiteral("zenpower"),
        QStringLiteral("cpu_thermal"),
    };
    return names;
}

bool HwmonTemperatureSource::label_allowed(const QString &label) { return allowed_labels().contains(label); }

std::optional<int> HwmonTemperatureSource::read_max_celsius()
{
    // Nothing until a sensor was read; then the highest matching reading, 0
    // when none matched.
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
            // "temp1_input" loses its last 6 characters to give "temp1", whose label is in
            // "temp1_label".
            const QString stem = input.left(input.size() - int(sizeof("_input") - 1));
            const QString label = readTrimmed(dir.filePath(stem + QStringLiteral("_label")));
            bool ok = false;
            const qlonglong milli = readTrimmed(dir.filePath(input)).toLongLong(&ok);
            if (!ok)
                continue;
            // Set before the filters below, so a readable sensor that is then passed over still
            // turns the answer from nothing into 0.
            if (!best)
                best = 0;
            // A label, when present, decides alone, even on a chip that is not listed; the chip
            // name counts only for sensors without one.
            if (label.isEmpty() ? !chipAllowed : !label_allowed(label))
                continue;
            // Sensors report millidegrees; 0 is an empty reading, and anything
            // outside -100..250 C is a broken sensor, not a temperature.
            if (milli == 0 || milli < -100000 || milli > 250000)
                continue;
            // 45999 gives 45. As best starts at 0, readings below zero never replace it.
            const int celsius = int(milli / 1000); // truncated
            if (celsius > *best)
                best = celsius;
        }
    }
    if (best)
        qDebug() << "maxTemp:" << *best;
    return best;
}

} // namespace kv
