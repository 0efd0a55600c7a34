#pragma once
// The processor-temperature reader: one thread for the life of the page that
// waits for requests; each request() reads the temperature source there and
// emits done() with the highest processor temperature. Without a readable
// sensor it emits nothing and logs once that the temperature is not available.
// The thread starts with the first request and ends with the object.
#include "lighting/effects/framework/effect_environment.h" // cpu_temperature
#include "platform/temperature_source.h"

#include <QThread>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class GetHWiNFO : public QThread {
    Q_OBJECT
public:
    explicit GetHWiNFO(std::shared_ptr<kv::TemperatureSource> source, QObject *parent = nullptr);
    ~GetHWiNFO() override;

    // One reading, on the reader's thread; a request while one is pending joins it.
    void request();

signals:
    void done(int celsius);

protected:
    void run() override;

private:
    void read_once();

    std::shared_ptr<kv::TemperatureSource> m_source;
    std::atomic<bool> m_reportedMissing{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_pending = false;
    bool m_quit = false;
};
