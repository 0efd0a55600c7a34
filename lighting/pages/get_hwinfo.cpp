#include "lighting/pages/get_hwinfo.h"

#include <QDebug>

GetHWiNFO::GetHWiNFO(std::shared_ptr<kv::TemperatureSource> source, QObject *parent)
    : QThread(parent), m_source(std::move(source))
{
}

GetHWiNFO::~GetHWiNFO()
{
    wait();
}

void GetHWiNFO::run()
{
    if (!m_source)
        return;
    const std::optional<int> celsius = m_source->read_max_celsius();
    if (!celsius) {
        if (!m_reportedMissing.exchange(true))
            qInfo() << "GetHWiNFO: processor temperature not available (no readable hwmon processor sensor)";
        return;
    }
    emit done(*celsius);
}
