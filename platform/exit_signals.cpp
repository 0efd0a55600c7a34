#include "platform/exit_signals.h"

#include <QDebug>
#include <QMetaMethod>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace kv {

namespace {

constexpr int kExitSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe's write end for the handler; -1 while no object holds the signals.
std::atomic<int> g_write_end{-1};

extern "C" void on_exit_signal(int signalNumber)
{
    const int savedErrno = errno;
    const int fd = g_write_end.load();
    if (fd >= 0) {
        const unsigned char number = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds a request; this one may be dropped.
        [[maybe_unused]] const ssize_t written = ::write(fd, &number, 1);
    }
    errno = savedErrno;
}

} // namespace

ExitSignals::ExitSignals(QObject *parent)
    : QObject(parent)
{
    if (g_write_end.load() >= 0) {
        qWarning() << "ExitSignals: the exit signals are taken already";
        return;
    }
    if (::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0) {
        qWarning() << "ExitSignals: no pipe for the exit signals, errno" << errno;
        pipeEnds[0] = pipeEnds[1] = -1;
        return;
    }
    g_write_end.store(pipeEnds[1]);
    notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, this);
    // A signal during start-up, before the exit path is connected, is kept
    // for it rather than read and lost (modal boxes run event loops too).
    notifier->setEnabled(false);
    connect(notifier, &QSocketNotifier::activated, this, &ExitSignals::take_pending);

    struct sigaction action {};
    action.sa_handler = on_exit_signal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : kExitSignals)
        ::sigaction(number, &action, nullptr);
}

ExitSignals::~ExitSignals()
{
    if (!notifier)
        return;
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    for (const int number : kExitSignals)
        ::sigaction(number, &action, nullptr);
    g_write_end.store(-1);
    delete notifier;
    notifier = nullptr;
    ::close(pipeEnds[0]);
    ::close(pipeEnds[1]);
}

void ExitSignals::connectNotify(const QMetaMethod &signal)
{
    if (notifier && signal == QMetaMethod::fromSignal(&ExitSignals::exit_requested))
        notifier->setEnabled(true);
}

void ExitSignals::take_pending()
{
    unsigned char numbers[16];
    ssize_t count = 0;
    int first = 0;
    while ((count = ::read(pipeEnds[0], numbers, sizeof numbers)) > 0)
        if (!first)
            first = numbers[0];
    if (!first || requested)
        return;
    requested = true;
    qDebug() << "ExitSignals: signal" << first << "ends the program";
    emit exit_requested(first);
}

} // namespace kv
