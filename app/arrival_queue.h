#pragma once
// Arrival work of the main window, without blocking the GUI thread: each entry
// runs no earlier than its wait after it was posted, and entries always run in
// the order they were posted (as if every wait had been taken in turn).
#include <QDeadlineTimer>
#include <QObject>

#include <deque>
#include <functional>

class QTimer;

class arrival_queue : public QObject
{
    Q_OBJECT
public:
    explicit arrival_queue(QObject *parent = nullptr);

    void post(int waitMs, std::function<void()> work);
    int pending() const { return static_cast<int>(m_entries.size()); }

private:
    struct Entry {
        QDeadlineTimer due;
        std::function<void()> work;
    };
    void run_due();
    void arm();

    std::deque<Entry> m_entries;
    QTimer *m_timer;
    bool m_running = false;
};
