#pragma once

#include <QLoggingCategory>

// Per-LED and per-frame lines of the lighting page (picture repaints from
// device reports); off unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcLightPagesFrames)
