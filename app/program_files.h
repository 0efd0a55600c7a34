#pragma once
// What the program reads from its own folder, as the build and an install lay
// it out beside the binary: the picture resource file, the style sheet, the
// pictures (the folder Image/, with the tray icon) and the device libraries. A start from a folder without them would
// run on with a broken window and say so once per picture; the start checks
// them first and says what is missing once.
#include <QString>
#include <QStringList>

namespace program_files {

// The names, relative to the program's folder ("Image/" for the folder).
QStringList names();
// The names of what `appDir` (ending in '/') lacks; a missing folder stands
// for what it would hold.
QStringList missing(const QString &appDir);
// One line naming the folder and what it lacks ("" when nothing), said as a
// warning once when something is missing.
QString report_missing(const QString &appDir);

} // namespace program_files
