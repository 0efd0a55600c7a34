#pragma once
// Runs the firmware updaters of the firmware-update page, one at a time: by
// absolute path with the one argument "-Silent", never through a shell. An
// updater this runner started that still runs is ended before the next one
// starts; no other process is touched, and one still running when the runner
// goes is left to finish. GUI thread.
#include <QObject>
#include <QPointer>
#include <QString>

class QProcess;

class updater_runner : public QObject
{
    Q_OBJECT
public:
    explicit updater_runner(QObject *parent = nullptr);
    ~updater_runner() override;

    // Starts the program; false (with a log line) when it is no executable
    // file. Exactly one `ended` follows a true answer, also for a start that
    // fails (exit code -1, not a normal exit).
    bool start(const QString &absolutePath);
    // The running updater's process id, 0 when none runs.
    qint64 running_pid() const;

signals:
    // The updater ended: `exitCode` is meaningful only when `normalExit`.
    void ended(int exitCode, bool normalExit);

private:
    // Ends a still-running updater of ours; its `ended` is not reported.
    void end_running();

    QPointer<QProcess> m_process;
};
