// Benchmark entry: one QApplication for the whole executable, offscreen unless
// the caller chose a platform, so the benchmarks of pages and command objects
// run without a display, as the tests do.
#include "platform/system_leak_suppressions.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// What system and Qt libraries keep for the whole process, as in the tests.
extern "C" const char *__lsan_default_suppressions() { return kv::kSystemLibraryLeaks; }

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
