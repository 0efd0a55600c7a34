#pragma once
// The default data of a new installation (core/default_data.h) laid down off
// the way to the devices' first frames. Made, it plans at once on its thread:
// the missing folders are made and every missing file's keys gathered, and
// until a file is in place the profile store reads (and a write starts from)
// what it will hold (kv_ini::set_pending_files), so the start that reads them
// sees a new installation's defaults as it would in the files. start() (the
// window calls it once the devices are opened and lit) writes the files on a
// thread of its own, each once; laid_down then comes on the owner's thread.
//
// While the files are pending, failures of the owner thread's writes for want
// of space are said together with the lay-down's (in the log file, once
// each; the lay-down's summary says how many it could not write). Code that
// walks or copies the profile folders itself waits first (wait_for_pending).
// The end waits for the thread; one that never started leaves the files to
// the next start, which completes them.
#include "core/default_data.h"
#include "core/regular_file.h"

#include <QObject>

#include <memory>
#include <optional>

class QThread;

class DefaultDataLater : public QObject
{
    Q_OBJECT
public:
    explicit DefaultDataLater(QObject *parent = nullptr);
    ~DefaultDataLater() override;

    // Starts writing the files, unless it has begun.
    void start();
    // Starts unless it has begun, waits until the files are laid down and
    // gives laid_down now, unless it was given.
    void wait();
    // True once laid_down was given.
    bool finished() const { return done; }

    // Waits for the lay-down of this process that is pending, if any (on the
    // thread that made it).
    static void wait_for_pending();

signals:
    void laid_down(const DefaultData::Result &result);

private:
    void finish();

    std::unique_ptr<DefaultData::Plan> plan;
    DefaultData::Result result;
    QThread *thread = nullptr;
    std::optional<kv_files::SpaceFailuresSaidTogether> saidTogether;
    bool started = false;
    bool done = false;
};
