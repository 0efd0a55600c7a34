#pragma once
// Random 64-bit keys of this installation, kept in one file that only the user
// can read ("system/installation_keys" under the profile root, mode 0600).
// A key is made on first use and never changes afterwards. Key values are
// never logged.
#include <QString>
#include <optional>

namespace kv_keys {

// Key names in use.
inline const char *const kPasswordCipherKey = "password_cipher";
inline const char *const kAccessCodeKey = "access_code";

QString key_file_path(const QString &root);

// The key of that name, made and stored when missing; nothing when the file
// cannot be read or written.
std::optional<quint64> installation_key(const QString &root, const QString &name);

} // namespace kv_keys
