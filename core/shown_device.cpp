#include "core/shown_device.h"

#include <map>
#include <mutex>

namespace kv_core {

namespace {
struct Watchers {
    // A watcher may change what is watched (a port made or deleted in its turn).
    std::recursive_mutex lock;
    std::map<int, ShownDeviceWatch::Watcher> byId;
    int lastId = 0;
};

Watchers &watchers()
{
    // Never destroyed: a writer may notify while the program ends.
    static Watchers *const all = new Watchers;
    return *all;
}
} // namespace

int ShownDeviceWatch::watch(Watcher watcher)
{
    Watchers &w = watchers();
    std::lock_guard<std::recursive_mutex> guard(w.lock);
    const int id = ++w.lastId;
    w.byId.emplace(id, std::move(watcher));
    return id;
}

void ShownDeviceWatch::unwatch(int id)
{
    Watchers &w = watchers();
    std::lock_guard<std::recursive_mutex> guard(w.lock);
    w.byId.erase(id);
}

void ShownDeviceWatch::notify()
{
    Watchers &w = watchers();
    std::lock_guard<std::recursive_mutex> guard(w.lock);
    // A copy: a watcher that unwatches another leaves the walk intact.
    const std::map<int, Watcher> now = w.byId;
    for (const auto &entry : now) {
        if (w.byId.count(entry.first) && entry.second)
            entry.second();
    }
}

} // namespace kv_core
