#pragma once
// The steps of the program's start before the main window exists.
#include <QString>

class QWidget;

namespace kv {
class MessageBoxService;
class ProgramStarter;
class SingleInstance;
}

// Splash program started from the program's folder and the longest wait for it.
inline const char *const kSplashProgram = "Tovrel";
constexpr int kSplashWaitMs = 3000;

// What this process does after the single-instance check.
enum class StartRole {
    First,       // it holds the name and goes on
    HandedOver,  // a running copy answered the show request: end with 0
    CannotStart, // nobody answered and the name cannot be held: end with kCannotStartExitCode
};
constexpr int kCannotStartExitCode = 1;

// "Another copy runs" holds only when a copy answers the show request. A copy
// that holds the name but does not answer yet (it is starting) is asked again
// a few times before this process gives up.
StartRole hand_over_to_running_copy(kv::SingleInstance &instance, int attempts = 3);

// Says why the program cannot start, on stderr and in the log.
void report_start_failure(const kv::SingleInstance &instance);

// Starts the splash program app_dir + "Tovrel" and waits for it at most 3 s.
// Without one start-up goes on at once; one that is there but cannot be started
// is told to the user once, then start-up goes on.
void start_splash(kv::ProgramStarter &starter, kv::MessageBoxService &box, const QString &appDir);
