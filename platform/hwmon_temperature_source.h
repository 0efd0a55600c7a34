#pragma once
// The processor temperature, read from the kernel's hwmon sensors.
//
// HwmonTemperatureSource walks <root>/hwmon*/temp*_input and answers the
// highest reading (whole degrees Celsius) among the sensors whose label names
// a processor sensor. The reading is blocking file I/O: call it from a worker
// thread, never from the GUI thread.
#include "platform/temperature_source.h"

#include <QString>
#include <QStringList>

namespace kv {

class HwmonTemperatureSource : public TemperatureSource
{
public:
    // root: the hwmon class folder ("/sys/class/hwmon" on a running system).
    explicit HwmonTemperatureSource(QString root = QStringLiteral("/sys/class/hwmon"));

    std::optional<int> read_max_celsius() override;

    // Label prefixes of processor sensors: the package and core sensors of
    // Intel chips, the control and die sensors of AMD chips, and the generic
    // "CPU" labels of board sensors.
    static const QStringList &allowed_label_prefixes();
    // Chips whose unlabelled sensors are processor sensors.
    static const QStringList &allowed_chip_names();
    static bool label_allowed(const QString &label);

private:
    QString m_root;
};

} // namespace kv
