#pragma once
// The default data of a new installation (core/default_data.h), laid down on
// a thread of its own once the event loop runs, after the start has built the
// window and begun to open the devices, so that it is off the way to their
// first frames: until a file is in place its absence reads as its default,
// and the writes of the other threads take turns with the moves of the new
// files (kv_ini::write_turn), so neither replaces what the other put there.
// The result comes back on the owner's thread; the object's end waits for
// the thread.
#include "core/default_data.h"

#include <QObject>

#include <functional>

class QThread;

class background_defaults : public QObject
{
public:
    using Done = std::function<void(const DefaultData::Result &)>;

    // Starts when the event loop comes round; `done` runs on this object's
    // thread once all is laid down.
    background_defaults(Done done, QObject *parent);
    ~background_defaults() override;

    // True once `done` has run.
    bool finished() const { return m_finished; }
    // Starts the thread unless it runs, waits for it and runs `done` now,
    // unless it has run.
    void wait();

private:
    void start();
    void finish();

    Done m_done;
    DefaultData::Result m_result;
    QThread *m_thread = nullptr;
    bool m_started = false;
    bool m_finished = false;
};
