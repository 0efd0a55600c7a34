/*
 * Gives the reader a QThread and ties both lifetimes together: once the thread runs, the reader is
 * deleted through the finished signal after stop(), quit() and the join.
 */
#include "transport/usb_reader_thread.h"

#include "transport/usb_reader_base.h"

UsbReaderThread::UsbReaderThread(UsbReaderBase *reader) : m_reader(reader), m_thread(new QThread)
{
    m_thread->setObjectName(QStringLiteral("usb reader"));
    m_reader->moveToThread(m_thread);
    // Deferred deletes of a thread's objects run when the thread finishes.
    QObject::connect(m_thread, &QThread::finished, m_reader, &QObject::deleteLater);
}

UsbReaderThread::~UsbReaderThread()
{
    shutdown();
    delete m_thread;
}

void UsbReaderThread::start(QThread::Priority priority)
{
    if (m_reader)
        m_thread->start(priority);
}

void UsbReaderThread::shutdown()
{
    if (!m_reader)
        return;
    m_reader->stop();
    if (m_thread->isRunning()) {
        m_thread->quit();
        m_thread->wait();
    } else {
        delete m_reader;
    }
    // A null reader marks the shutdown as done: a second call returns at once and start() does
    // nothing.
    m_reader = nullptr;
}
