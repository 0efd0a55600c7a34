/*
 * Plans the default data on the owner's thread and writes it on a worker. Until the worker is done
 * the store answers from the pending files, and g_pending names the lay-down that wait_for_pending
 * has to wait for.
 */
#include "core/default_data_later.h"

#include <QThread>

#include <atomic>

namespace {

std::atomic<DefaultDataLater *> g_pending{nullptr};

} // namespace

DefaultDataLater::DefaultDataLater(QObject *parent) : QObject(parent), plan(DefaultData::plan())
{
    saidTogether.emplace();
    kv_ini::set_pending_files(plan->files());
    thread = QThread::create([this] {
        result = plan->lay_down();
        // In place now, or (failed) absent as on disk.
        kv_ini::set_pending_files(nullptr);
    });
    thread->setObjectName(QStringLiteral("default data"));
    // Comes on this object's thread, after the thread's last write.
    connect(thread, &QThread::finished, this, &DefaultDataLater::finish);
    g_pending.store(this);
}

DefaultDataLater::~DefaultDataLater()
{
    // The worker uses plan and result, so it has to end before they are destroyed. If it never
    // ran, the pending files are withdrawn here.
    if (started)
        thread->wait();
    else
        kv_ini::set_pending_files(nullptr);
    delete thread;
    DefaultDataLater *self = this;
    g_pending.compare_exchange_strong(self, nullptr);
}

void DefaultDataLater::start()
{
    if (started)
        return;
    started = true;
    thread->start();
}

void DefaultDataLater::wait()
{
    start();
    thread->wait();
    // The thread's finished signal may still be delivered later; done makes that second call
    // return at once.
    finish();
}

void DefaultDataLater::finish()
{
    if (done)
        return;
    done = true;
    saidTogether.reset();
    DefaultDataLater *self = this;
    g_pending.compare_exchange_strong(self, nullptr);
    emit laid_down(result);
}

void DefaultDataLater::wait_for_pending()
{
    if (DefaultDataLater *pending = g_pending.load()) {
        pending->wait();
    }
}
