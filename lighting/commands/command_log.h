#pragma once

#include <QLoggingCategory>

// Life-cycle and command lines of the device command objects.
Q_DECLARE_LOGGING_CATEGORY(lcCommands)
// Per-frame and per-report lines; off unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcCommandFrames)
