#pragma once
// A device's raw commands in the order they were asked for, with pause
// entries: after a pause the later commands wait until its single-shot timer
// has run out, while the frame sends go on. Lives on the command object's
// thread; every call is made there.
#include <QByteArray>
#include <QObject>

#include <deque>
#include <functional>

class QTimer;

namespace kv::commands {

class CommandQueue : public QObject {
    Q_OBJECT
public:
    using Writer = std::function<void(const QByteArray &report)>;

    CommandQueue(Writer write, QObject *parent);

    // Writes the report now, or after the pauses queued before it.
    void push(const QByteArray &report);
    // The commands queued after this wait `ms` milliseconds (0 or less: no pause).
    void pause(int ms);
    bool pausing() const;
    int waiting() const { return static_cast<int>(m_waiting.size()); }
    QTimer *timer() const { return m_timer; }

public slots:
    // The running pause is over: what waited goes out, up to the next pause.
    void end_pause();

private:
    struct Entry {
        QByteArray report;
        int pauseMs = 0; // > 0: a pause entry
    };
    void run(const Entry &entry);

    Writer m_write;
    QTimer *m_timer;
    std::deque<Entry> m_waiting;
};

} // namespace kv::commands
