/*
 * Defines the category with a warning threshold, so debug and info lines need a logging rule.
 */
#include "lighting/pages/light_pages_log.h"

Q_LOGGING_CATEGORY(lcLightPagesFrames, "kv.lighting.pages.frames", QtWarningMsg)
