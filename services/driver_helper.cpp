/*
 * Answers from the package list's full names whether one package matches both a name and a
 * publisher.
 */
#include "services/driver_helper.h"

// A null list becomes an UnavailablePackageList, so the methods can use m_packages unchecked.
DriverHelper::DriverHelper(std::shared_ptr<const kv::PackageList> packages)
    : m_packages(packages ? std::move(packages) : std::make_shared<kv::UnavailablePackageList>())
{
}

bool DriverHelper::listed(const QStringList &packageNames, const QString &name, const QString &publisher)
{
    for (const QString &package : packageNames)
        if (package.contains(name, Qt::CaseSensitive) && package.contains(publisher, Qt::CaseSensitive))
            return true;
    return false;
}

bool DriverHelper::isPackageInstalled(const QString &name, const QString &publisher) const
{
    const std::optional<QStringList> names = m_packages->installedPackageNames();
    // No list reads as not installed; packagesAvailable() tells the two apart.
    return names && listed(*names, name, publisher);
}

bool DriverHelper::packagesAvailable() const
{
    return m_packages->installedPackageNames().has_value();
}
