#pragma once
#include <QLoggingCategory>

// Library events worth a line (a device that cannot be opened, a refused start).
Q_DECLARE_LOGGING_CATEGORY(lcVantyx)
// One line per control report or LED frame; off unless enabled by the rules.
Q_DECLARE_LOGGING_CATEGORY(lcVantyxReports)
