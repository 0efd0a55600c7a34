#pragma once

#include <QLoggingCategory>

// Lines of the pictures' pointer and band paths (every move, every hit test);
// off unless enabled with QT_LOGGING_RULES.
Q_DECLARE_LOGGING_CATEGORY(lcPicturesPointer)
