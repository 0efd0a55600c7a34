/*
 * Defines the library's two logging categories; the per-report one starts at warning level.
 */
#include "devicelib/ifvantyx/vantyxlog.h"

Q_LOGGING_CATEGORY(lcVantyx, "kv.ifvantyx")
Q_LOGGING_CATEGORY(lcVantyxReports, "kv.ifvantyx.reports", QtWarningMsg)
