/*
 * Defines both log categories; the frames one starts at warning level.
 */
#include "transport/mice/mouse_library_log.h"

Q_LOGGING_CATEGORY(lcMouseLibrary, "kv.mouselib")
Q_LOGGING_CATEGORY(lcMouseLibraryFrames, "kv.mouselib.frames", QtWarningMsg)
