/*
 * Defines both logging categories, the frame one passing only warnings and above by default.
 */
#include "lighting/commands/command_log.h"

Q_LOGGING_CATEGORY(lcCommands, "kv.commands")
Q_LOGGING_CATEGORY(lcCommandFrames, "kv.commands.frames", QtWarningMsg)
