#pragma once
// The per-user store of launch keys: one program path per device and key, in
// "IcKd58Dll.ini" under the profile root. The library only ever reads it.

#include <QString>
#include <cstdint>

namespace ifvantyx {

class LaunchKeyStore
{
public:
    // Longest path the store hands out (the value buffer holds 260 characters).
    static constexpr int kMaxPathLength = 259;

    // The store under the profile root of the moment.
    LaunchKeyStore() = default;
    // A store in the given file (tests).
    explicit LaunchKeyStore(QString fileName);

    static QString defaultFileName();
    // "Launch_id" + hex((vid << 16) | pid) + "_" + keyGroup + "_" + key.
    static QString valueName(std::uint16_t vid, std::uint16_t pid, int keyGroup, int key);

    // The stored program path; empty when the file or the value is missing, or the
    // value is longer than kMaxPathLength.
    QString programFor(const QString &valueName) const;

private:
    QString m_fileName;
};

} // namespace ifvantyx
