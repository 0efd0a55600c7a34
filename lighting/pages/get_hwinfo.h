#pragma once
// One processor-temperature reading per start(): runs on its own short
// thread, reads the temperature source and emits done() with the highest
// processor temperature. Without a readable sensor it emits nothing and logs
// once that the temperature is not available.
#include "lighting/effects/framework/effect_environment.h" // cpu_temperature
#include "platform/temperature_source.h"

#include <QThread>

#include <atomic>
#include <memory>

class GetHWiNFO : public QThread {
    Q_OBJECT
public:
    explicit GetHWiNFO(std::shared_ptr<kv::TemperatureSource> source, QObject *parent = nullptr);
    ~GetHWiNFO() override;

signals:
    void done(int celsius);

protected:
    void run() override;

private:
    std::shared_ptr<kv::TemperatureSource> m_source;
    std::atomic<bool> m_reportedMissing{false};
};
