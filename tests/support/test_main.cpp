// Test entry: one QApplication for the whole executable, offscreen unless the
// caller chose a platform, so widget and signal tests run without a display.
#include "platform/system_leak_suppressions.h"

#include <QApplication>
#include <gtest/gtest.h>

// What system and Qt libraries keep for the whole process; a leak of one of
// our own objects is still reported: its allocating frame is in our code.
extern "C" const char *__lsan_default_suppressions() { return kv::kSystemLibraryLeaks; }

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the cases (CTest's discovery) needs no application object.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
