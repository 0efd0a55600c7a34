#pragma once
// The system's requests to end the program (SIGTERM, SIGINT, SIGHUP) turned into
// one Qt signal on the thread that made the object, so that they take the
// program's own exit path instead of ending it on the spot.
//
// The handler only writes the signal number into a pipe (async-signal-safe);
// a QSocketNotifier on the pipe's other end reads it in the event loop.
#include <QObject>

class QSocketNotifier;

namespace kv {

class ExitSignals : public QObject
{
    Q_OBJECT
public:
    explicit ExitSignals(QObject *parent = nullptr);
    // Puts the signals' default actions back.
    ~ExitSignals() override;

    // False when the hand-over could not be set up (the signals then keep
    // their default actions); only one object at a time takes them.
    bool isActive() const { return notifier != nullptr; }

signals:
    // Once, at the first of the signals; later ones are taken in silence while
    // the exit runs. Signals that come before anything is connected wait in
    // the pipe until then.
    void exit_requested(int signalNumber);

protected:
    void connectNotify(const QMetaMethod &signal) override;

private:
    void take_pending();

    int pipeEnds[2] = {-1, -1};
    QSocketNotifier *notifier = nullptr;
    bool requested = false;
};

} // namespace kv
