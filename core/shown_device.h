#pragma once
// Tells the GUI-side parts that hand the command objects their device context
// that what a session shows changed: its shown type or whether the lighting
// page's picture is seen. Each session has one (kv::Session::shown_watch); a
// port watches its own session's, so a change in another session reaches
// none of its watchers.
//
// A watcher runs on the writer's thread; it reads the values again on its own
// thread and hands them on as a value, so nothing reads them from a command
// object's or frame worker's thread. A watcher may watch or unwatch (itself
// or another) while it runs.
#include <functional>
#include <map>
#include <mutex>

namespace kv_core {

class ShownDeviceWatch {
public:
    using Watcher = std::function<void()>;
    // The watcher runs after every change until unwatch(id); an id is never 0.
    int watch(Watcher watcher);
    // From its return the watcher no longer runs (it may be running on the
    // writer's thread until then).
    void unwatch(int id);
    // Called by the writers after the change.
    void notify();

private:
    std::recursive_mutex m_lock;
    std::map<int, Watcher> m_byId;
    int m_lastId = 0;
};

} // namespace kv_core
