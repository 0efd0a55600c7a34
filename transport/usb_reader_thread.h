#pragma once
// Gives a read object a thread of its own and makes sure the thread quits and
// is joined: the destructor stops the reader, waits for its thread (at most one
// read time-out) and deletes the reader there.
#include <QThread>

class UsbReaderBase;

class UsbReaderThread {
public:
    // Takes the reader (which must have no parent) and moves it into the thread.
    explicit UsbReaderThread(UsbReaderBase *reader);
    ~UsbReaderThread();
    UsbReaderThread(const UsbReaderThread &) = delete;
    UsbReaderThread &operator=(const UsbReaderThread &) = delete;

    void start(QThread::Priority priority = QThread::InheritPriority);
    // Stops the reader and joins its thread; the reader is deleted.
    void shutdown();

    UsbReaderBase *reader() const { return m_reader; }
    QThread *thread() const { return m_thread; }

private:
    UsbReaderBase *m_reader;
    QThread *m_thread;
};
