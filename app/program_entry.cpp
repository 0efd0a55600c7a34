#include "app/program_entry.h"

#include "platform/log_sink.h"
#include "platform/message_box.h"
#include "platform/program_start.h"
#include "platform/single_instance.h"

#include <QDebug>
#include <QThread>

namespace {
// Between two show requests to a copy that holds the name but does not answer.
constexpr unsigned long kRetryPauseMs = 300;
} // namespace

StartRole hand_over_to_running_copy(kv::SingleInstance &instance, int attempts)
{
    if (instance.tryBecomeFirst())
        return StartRole::First;
    qDebug() << "Check KV Pellix Engine program is running";
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (attempt > 0)
            QThread::msleep(kRetryPauseMs);
        const bool sent = instance.sendShowRequest();
        qDebug() << "KV Pellix Engine Find" << (sent ? "TRUE" : "FALSE");
        if (sent)
            return StartRole::HandedOver;
        if (instance.tryBecomeFirst())
            return StartRole::First;
    }
    return StartRole::CannotStart;
}

void report_start_failure(const kv::SingleInstance &instance)
{
    const QString reason = instance.failureReason();
    const QString text = QStringLiteral("KV Pellix Engine cannot start: no running copy answers and the name cannot be held")
        + (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + QLatin1Char(')'));
    // The log handler is not installed yet at this point of the start: the
    // line goes to the log file and, once, to the terminal.
    kv::app_message_handler(QtCriticalMsg, QMessageLogContext(__FILE__, __LINE__, Q_FUNC_INFO, "default"), text);
}

void start_splash(kv::ProgramStarter &starter, kv::MessageBoxService &box, const QString &appDir)
{
    const kv::ProgramStart start = starter.start_detached_and_wait(appDir + QLatin1String(kSplashProgram), {}, kSplashWaitMs);
    if (start.started) {
        qDebug() << "Tovrel.exe OK";
        return;
    }
    qDebug() << "Dunvale.exe FFFFFFFFFFF";
    // No splash program beside the program is how every install comes; only
    // one that is there and does not start is worth a box.
    if (start.present)
        box.information(nullptr, QStringLiteral("ERROR"), QStringLiteral("Can not find Merrik.exe"));
}
