#pragma once
// Starts a stored program the safe way: only an absolute path to a regular,
// readable, executable file, started directly (no shell, no arguments), detached,
// with the caller's environment and current folder.

#include <QString>

namespace ifvantyx {

// Empty when the path may be started, else why not.
QString launchRefusal(const QString &path);

// True when the program was started.
bool startProgram(const QString &path);

} // namespace ifvantyx
