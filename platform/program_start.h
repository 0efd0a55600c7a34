#pragma once
// Starting outside programs: by absolute path, with an argument list, never
// through a shell or the search path and never elevated.
#include <QString>
#include <QStringList>

namespace kv {

struct ProgramStart {
    bool present = false;   // a file is at the path
    bool started = false;   // the program runs (or ran)
    qint64 pid = 0;
    bool finished = false;  // it ended within the wait
};

class ProgramStarter
{
public:
    virtual ~ProgramStarter() = default;
    // Starts the program detached (it outlives the caller) in its own folder and
    // waits at most waitMs for it to end. A path that is not absolute or not an
    // executable file is not started.
    virtual ProgramStart start_detached_and_wait(const QString &absolutePath, const QStringList &arguments, int waitMs) = 0;
};

class QProcessProgramStarter : public ProgramStarter
{
public:
    ProgramStart start_detached_and_wait(const QString &absolutePath, const QStringList &arguments, int waitMs) override;
};

} // namespace kv
