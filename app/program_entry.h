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

// True when another copy of the program runs: it was asked to show its window
// and this process should end with exit code 0.
bool hand_over_to_running_copy(kv::SingleInstance &instance);

// Starts the splash program app_dir + "Tovrel" and waits for it at most 3 s.
// Without one start-up goes on at once; one that is there but cannot be started
// is told to the user once, then start-up goes on.
void start_splash(kv::ProgramStarter &starter, kv::MessageBoxService &box, const QString &appDir);

// Sets the process globals the pages rely on: the profile root, the program's
// folder, the stored language and keyboard layout.
void init_process_globals(const QString &applicationDir);
