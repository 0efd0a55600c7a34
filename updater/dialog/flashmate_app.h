// The application object: single instance, console help, the command line,
// the dialog, and the exit code.
#pragma once

#include "updater/common/build_profile.h"
#include "updater/dialog/flashmate_dlg.h"

#include <QLockFile>
#include <QStringList>

#include <memory>

constexpr const char *kUpdaterMutexName = "BRAMLEY_FW_UPDATE_MUTEX";

// One instance per user session: a lock file named after the mutex in the
// user's runtime folder, held with a file lock while its updater runs. A lock
// file that nobody holds is stale whatever it names (an ended process, another
// machine's, nothing at all) and is taken over, and so is anything at the
// lock's place that is not a regular file.
class InstanceLock
{
public:
    enum class Result
    {
        Taken,
        HeldByAnother, // a live updater holds it
        Failed,        // it can neither be held nor is held by anybody (logged)
    };

    ~InstanceLock();
    Result acquire(const QString &name);
    void release();
    static QString lockPathFor(const QString &name);

private:
    std::unique_ptr<QLockFile> m_lock;
};

class CFlashMateApp
{
public:
    explicit CFlashMateApp(const BuildProfile &profile) : m_profile(profile) {}

    // Runs the program with `arguments` (arguments[0] = program path); returns
    // the process exit code.
    int InitInstance(const QStringList &arguments, const FlashMateEnvironment &env);
    void ExitInstance();

    // Writes the help to standard output when there is one.
    static void PrintHelp(bool olderBuild);

private:
    const BuildProfile &m_profile;
    InstanceLock m_lock;
};
