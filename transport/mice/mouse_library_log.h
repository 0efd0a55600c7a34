#pragma once
// The mouse libraries' results and callbacks ("kv.mouselib"). The per-frame
// colour calls log on "kv.mouselib.frames", off by default.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcMouseLibrary)
Q_DECLARE_LOGGING_CATEGORY(lcMouseLibraryFrames)
