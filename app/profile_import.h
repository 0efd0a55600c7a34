#pragma once
// The profile import: an exported profile file becomes a new profile folder of
// the device type the file names, started from that type's default profile.
#include <QString>

namespace profile_import {

enum class Outcome {
    Imported,   // the profile folder was created and the file's sections written
    Exists,     // a profile of that name exists for the type: nothing written
    Refused,    // no device folder for the type, or the name is no profile name
};

// The profile name of an exported file: its file name cut at the first ".".
QString profile_name_of(const QString &path);

// True for a name the profile column could have given: one path element
// without the column's forbidden characters.
bool is_importable_name(const QString &name);

// Imports the file at path as profile `name`. Every write stays below
// data_root/<device folder of the file's type>/PROFILE/<name>.
Outcome import_file(const QString &path, const QString &name);

} // namespace profile_import
