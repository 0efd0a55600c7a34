#pragma once
// The installation id: a random id kept in "UUID.txt" in the profile root and
// sent to the update service and the voice-assistant login.
#include <QString>

namespace kv_services {

inline const char *const kIdFile = "UUID.txt";

// The id of "UUID.txt" in the profile root; else the one in the program folder,
// copied to the profile root; else a new 36-character id, written there. An id
// stored in braces comes back as "%7B" + inner text + "%7D". An id this run
// made or wrote stays the run's id while no file can be read (a link at the
// path, a full disk): the update service and the login see one id. An id file
// past the small files' bound is damaged and reads as none. Below a profile
// root that is no absolute folder (unset, or the relative initial name)
// nothing is read or written: the run keeps the id it made.
QString read_installation_id(const QString &profileRoot, const QString &programDir);

bool write_installation_id(const QString &profileRoot, const QString &id);
bool delete_installation_id(const QString &profileRoot);

} // namespace kv_services
