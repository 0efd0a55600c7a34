#pragma once

#include <QLoggingCategory>

// Per-frame and per-LED lines; off unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcEffectFrames)
// Settings-time lines of the effect engine (gradient builders and the like).
Q_DECLARE_LOGGING_CATEGORY(lcEffects)
