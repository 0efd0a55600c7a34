/*
 * Keeps at most one updater process under watch in m_process and reports its end through `ended`.
 * start() ends a predecessor, checks the file, then wires a new QProcess whose finished and
 * errorOccurred handlers act only while it is still m_process. Whichever handler applies clears
 * the pointer, schedules the deletion and emits. end_running() and the destructor cut these
 * connections first, so a process they drop reports nothing.
 */
#include "services/updater_runner.h"

#include <QDebug>
#include <QFileInfo>
#include <QProcess>

namespace {
constexpr int kEndWaitMs = 2000;
}

updater_runner::updater_runner(QObject *parent) : QObject(parent) {}

updater_runner::~updater_runner()
{
    // An updater may be writing a device's firmware: it is not ended with the
    // program. Its process object is let go of so that nothing kills it.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        qWarning().noquote() << QStringLiteral("firmware updater %1 (pid %2) still runs; it is left to finish")
                                    .arg(m_process->program())
                                    .arg(m_process->processId());
        QProcess *process = m_process;
        process->disconnect(this);
        // As a child it would be deleted with the runner, and deleting a QProcess kills its
        // program.
        process->setParent(nullptr);
        QObject::connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), process,
                         &QObject::deleteLater);
    }
}

qint64 updater_runner::running_pid() const
{
    return m_process && m_process->state() != QProcess::NotRunning ? m_process->processId() : 0;
}

void updater_runner::end_running()
{
    if (!m_process)
        return;
    QProcess *old = m_process;
    m_process = nullptr;
    // waitForFinished() can emit finished() before it returns, so the handlers are cut first and
    // no `ended` comes for this updater.
    old->disconnect(this);
    if (old->state() != QProcess::NotRunning) {
        qWarning().noquote() << QStringLiteral("updater %1 (pid %2) still runs; it is ended before the next one")
                                    .arg(old->program())
                                    .arg(old->processId());
        old->kill();
        old->waitForFinished(kEndWaitMs);
    }
    old->deleteLater();
}

bool updater_runner::start(const QString &absolutePath)
{
    // Comes before the file check, so even when the answer is false an earlier updater has been
    // given up.
    end_running();
    const QFileInfo file(absolutePath);
    if (!file.isAbsolute() || !file.isFile() || !file.isExecutable()) {
        qWarning().noquote() << QStringLiteral("firmware updater %1: no executable file there; not started")
                                    .arg(absolutePath);
        return false;
    }
    auto *process = new QProcess(this);
    process->setProgram(absolutePath);
    process->setArguments({QStringLiteral("-Silent")});
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, process](int code, QProcess::ExitStatus status) {
                if (process != m_process)
                    return;
                qDebug().noquote() << QStringLiteral("firmware updater %1 ended: %2, exit code %3")
                                          .arg(process->program(),
                                               status == QProcess::NormalExit ? QStringLiteral("normal exit")
                                                                              : QStringLiteral("crashed"))
                                          .arg(code);
                // Cleared before the signal, so that a slot calling start() from `ended` finds
                // nothing to kill.
                m_process = nullptr;
                process->deleteLater();
                emit ended(code, status == QProcess::NormalExit);
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        // A crash is followed by finished(), which reports it; a failed start is not. Reporting
        // both kinds here would emit `ended` twice for a crash.
        if (error != QProcess::FailedToStart || process != m_process)
            return;
        qWarning().noquote() << QStringLiteral("firmware updater %1 did not start: %2")
                                    .arg(process->program(), process->errorString());
        m_process = nullptr;
        process->deleteLater();
        emit ended(-1, false);
    });
    // Set before start(), because a failure signalled from inside that call would otherwise be
    // ignored as belonging to another process.
    m_process = process;
    process->start();
    qDebug().noquote() << QStringLiteral("firmware updater %1 starting").arg(absolutePath);
    return true;
}
