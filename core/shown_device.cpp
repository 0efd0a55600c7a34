#include "core/shown_device.h"

namespace kv_core {

int ShownDeviceWatch::watch(Watcher watcher)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    const int id = ++m_lastId;
    m_byId.emplace(id, std::move(watcher));
    return id;
}

void ShownDeviceWatch::unwatch(int id)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    m_byId.erase(id);
}

void ShownDeviceWatch::notify()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    // A copy: a watcher that unwatches another leaves the walk intact.
    const std::map<int, Watcher> now = m_byId;
    for (const auto &entry : now) {
        if (m_byId.count(entry.first) && entry.second)
            entry.second();
    }
}

} // namespace kv_core
