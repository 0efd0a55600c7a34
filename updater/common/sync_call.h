// Runs a function on another object's thread and waits for it to finish, unless
// the caller's cancel flag is raised first (so a thread that is being joined
// never waits for the thread that joins it).
#pragma once

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>

using CancelFlag = std::shared_ptr<std::atomic<bool>>;

inline CancelFlag makeCancelFlag()
{
    return std::make_shared<std::atomic<bool>>(false);
}

// True when `fn` ran. Runs at once when called on `context`'s own thread.
bool invokeAndWait(QObject *context, const std::function<void()> &fn, const CancelFlag &cancel);

// Queues `fn` on `context`'s thread; dropped when the flag is raised meanwhile.
void invokeLater(QObject *context, const std::function<void()> &fn, const CancelFlag &cancel);
