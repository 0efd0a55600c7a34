#pragma once

#include <QLoggingCategory>

// Lines of the pictures' pointer and band paths (every move, every hit test);
// off unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcPicturesPointer)

// Lines of the device pictures' colour operations (one per LED of a frame);
// off unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcPicturesColour)
