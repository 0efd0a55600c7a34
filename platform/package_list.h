#pragma once
// The packaged apps installed for the current user, as the system's package
// list names them. There is no such list on Linux: the layer answers "not
// available" and every question about a packaged app is answered no.
#include <QStringList>

#include <optional>

namespace kv {

class PackageList
{
public:
    virtual ~PackageList() = default;
    // The full names of the installed packages; nothing when the list cannot
    // be read.
    virtual std::optional<QStringList> installedPackageNames() const = 0;
};

class UnavailablePackageList final : public PackageList
{
public:
    std::optional<QStringList> installedPackageNames() const override { return std::nullopt; }
};

} // namespace kv
