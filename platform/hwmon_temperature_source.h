#pragma once
// The processor temperature, read from the kernel's hwmon sensors.
//
// HwmonTemperatureSource walks <root>/hwmon*/temp*_input and answers the
// highest reading (whole degrees Celsius, truncated) among the sensors whose
// label names a processor sensor; 0 when sensors were read and none matched,
// nothing when no sensor could be read. The reading is blocking file I/O: call it from a worker
// thread, never from the GUI thread.
#include "platform/temperature_source.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace kv {

class HwmonTemperatureSource : public TemperatureSource
{
public:
    // root: the hwmon class folder ("/sys/class/hwmon" on a running system).
    explicit HwmonTemperatureSource(QString root = QStringLiteral("/sys/class/hwmon"));

    std::optional<int> read_max_celsius() override;

    // Labels of processor sensors, matched exactly and case-sensitively: the
    // names sensor tools give them ("CPU Package", "Core #0", ...) and the
    // names of the Linux drivers (package, core, control and die sensors).
    static const QSet<QString> &allowed_labels();
    // Chips whose unlabelled sensors are processor sensors.
    static const QStringList &allowed_chip_names();
    static bool label_allowed(const QString &label);

private:
    QString m_root;
};

} // namespace kv
