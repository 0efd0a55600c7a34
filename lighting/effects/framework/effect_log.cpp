/*
 * Defines the two log categories with their default levels: warnings and information.
 */
#include "lighting/effects/framework/effect_log.h"

Q_LOGGING_CATEGORY(lcEffectFrames, "kv.effects.frames", QtWarningMsg)
Q_LOGGING_CATEGORY(lcEffects, "kv.effects", QtInfoMsg)
