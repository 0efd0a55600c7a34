#pragma once
// Tells the GUI-side parts that hand the command objects their device context
// that what the program shows changed: the current type of the record
// (singleton_profiledata.h) or whether the lighting page's picture is seen
// (the session's picture_seen). A watcher runs on the writer's
// thread; it reads the values again on its own thread and hands them on as a
// value, so nothing reads them from a command object's or frame worker's
// thread.
#include <functional>

namespace kv_core {

class ShownDeviceWatch {
public:
    using Watcher = std::function<void()>;
    // The watcher runs after every change until unwatch(id); an id is never 0.
    static int watch(Watcher watcher);
    // From its return the watcher no longer runs (it may be running on the
    // writer's thread until then).
    static void unwatch(int id);
    // Called by the writers after the change.
    static void notify();
};

} // namespace kv_core
