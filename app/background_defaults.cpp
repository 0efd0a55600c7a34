#include "app/background_defaults.h"

#include <QThread>
#include <QTimer>

#include <utility>

background_defaults::background_defaults(Done done, QObject *parent) : QObject(parent), m_done(std::move(done))
{
    m_thread = QThread::create([this] { m_result = DefaultData::lay_down(); });
    m_thread->setObjectName(QStringLiteral("default data"));
    // Delivered on this object's thread, after the thread's last write.
    connect(m_thread, &QThread::finished, this, &background_defaults::finish);
    QTimer::singleShot(0, this, &background_defaults::start);
}

void background_defaults::start()
{
    if (std::exchange(m_started, true))
        return;
    m_thread->start();
}

void background_defaults::wait()
{
    start();
    m_thread->wait();
    finish();
}

void background_defaults::finish()
{
    if (std::exchange(m_finished, true))
        return;
    if (m_done)
        m_done(m_result);
}

background_defaults::~background_defaults()
{
    // Not started yet: nothing of it is done, the next start does it all.
    if (m_started)
        m_thread->wait();
    delete m_thread;
}
