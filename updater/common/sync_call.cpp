/*
 * Runs a function on a QObject's thread through a queued call, either blocking the caller or
 * returning at once. The blocking form shares a small state record between both threads and
 * watches the cancel flag while it waits.
 */
#include "updater/common/sync_call.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {
struct CallState
{
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
};
} // namespace

bool invokeAndWait(QObject *context, const std::function<void()> &fn, const CancelFlag &cancel)
{
    if (!context || (cancel && cancel->load()))
        return false;
    // A call queued to the caller's own thread could not be delivered while this function blocks
    // it, so fn runs directly.
    if (QThread::currentThread() == context->thread()) {
        fn();
        return true;
    }
    // Shared ownership, because a cancelled caller returns while the queued call may still come
    // and lock this mutex.
    auto state = std::make_shared<CallState>();
    QPointer<QObject> guard(context);
    const bool posted = QMetaObject::invokeMethod(
        context,
        [state, fn, cancel, guard] {
            if (guard && !(cancel && cancel->load()))
                fn();
            std::lock_guard<std::mutex> lock(state->mutex);
            state->finished = true;
            state->done.notify_all();
        },
        Qt::QueuedConnection);
    if (!posted)
        return false;
    std::unique_lock<std::mutex> lock(state->mutex);
    while (!state->finished) {
        if (cancel && cancel->load())
            return false;
        // Raising the flag does not notify done, so the wait is cut into 20 ms slices.
        state->done.wait_for(lock, std::chrono::milliseconds(20));
    }
    return true;
}

void invokeLater(QObject *context, const std::function<void()> &fn, const CancelFlag &cancel)
{
    if (!context)
        return;
    QPointer<QObject> guard(context);
    QMetaObject::invokeMethod(
        context,
        [fn, cancel, guard] {
            if (guard && !(cancel && cancel->load()))
                fn();
        },
        Qt::QueuedConnection);
}
