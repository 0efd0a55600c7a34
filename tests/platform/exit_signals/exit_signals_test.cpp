// SIGTERM, SIGINT and SIGHUP reach the event loop as one exit request; the
// process is not ended by them while the object holds them.
#include "platform/exit_signals.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <csignal>

namespace {

void run_events(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool has_default_action(int number)
{
    struct sigaction current {};
    ::sigaction(number, nullptr, &current);
    return current.sa_handler == SIG_DFL;
}

} // namespace

TEST(ExitSignals, EachSignalBecomesOneRequestOnTheEventLoop)
{
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        QList<int> requests;
        {
            kv::ExitSignals handover;
            ASSERT_TRUE(handover.isActive());
            // Before anything listens, the request waits and the process lives on.
            ASSERT_EQ(::raise(number), 0);
            run_events(50);
            QObject::connect(&handover, &kv::ExitSignals::exit_requested, [&](int n) { requests << n; });
            run_events(100);
            EXPECT_EQ(requests, QList<int>{number});
            // Later signals while the exit runs ask nothing more.
            ASSERT_EQ(::raise(SIGTERM), 0);
            run_events(50);
            EXPECT_EQ(requests, QList<int>{number});
        }
        EXPECT_TRUE(has_default_action(number)) << number;
    }
}

TEST(ExitSignals, OnlyOneObjectHoldsTheSignals)
{
    kv::ExitSignals first;
    kv::ExitSignals second;
    EXPECT_TRUE(first.isActive());
    EXPECT_FALSE(second.isActive());
}
