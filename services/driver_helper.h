#pragma once
// Whether a packaged app of a given name and publisher is installed for the
// current user: one installed package's full name must hold both, as they
// are written. Without a package list (Linux) the answer is no.
#include "platform/package_list.h"

#include <QString>
#include <QStringList>

#include <memory>

class DriverHelper
{
public:
    explicit DriverHelper(std::shared_ptr<const kv::PackageList> packages = nullptr);

    bool isPackageInstalled(const QString &name, const QString &publisher) const;
    // False where the system has no package list (Linux).
    bool packagesAvailable() const;

    // The rule itself, over the full names of the installed packages.
    static bool listed(const QStringList &packageNames, const QString &name, const QString &publisher);

private:
    std::shared_ptr<const kv::PackageList> m_packages;
};
