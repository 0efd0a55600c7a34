#pragma once
// The exported profile file: one profile of a device type written as INI text
// that the import turns back into a profile on this or another computer.
#include <QByteArray>
#include <QString>

namespace profile_export {

// The whole export: [Setting] device and pattern count, [pattern1..N],
// [Customized], [macro], then [apply] or the four [RegionN] sections. Lines are
// key="value" ended by LF, in the local 8-bit encoding; a missing value is "".
QByteArray export_text(int type, const QString &profile);

// Appends the export to the file at path (an existing file keeps its
// content). False, and logged, when the file cannot be opened or written.
bool append_to_file(const QString &path, int type, const QString &profile);

} // namespace profile_export
