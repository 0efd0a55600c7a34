/*
 * Finds out whether a headset's software is present: the WirraPro driver by its install log or
 * through an update checker, the Calder sound app through the package list. The driver check
 * outlives its start call and m_checker marks it as under way, while the sound app check finishes
 * within its call.
 */
#include "app/headset_software_check.h"

#include "services/auto_update.h"
#include "services/driver_helper.h"
#include "services/web_links.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

namespace {
const char *const kSoundAppName = "DTSInc.DTSSoundUnbound";
const char *const kSoundAppPublisher = "t5j2fzbtdg37r";
} // namespace

void wirra_driver_check::start(int language)
{
    if (running()) {
        qDebug() << "check_WirraPro_drive(): a driver check runs already";
        return;
    }
    auto *checker = new AutoUpdate(m_session, nullptr, this);
    // The QPointer turns null when the checker deletes itself, which alone makes running() false
    // and allows the next check.
    m_checker = checker;
    connect(checker, &AutoUpdate::driverCheckFinished, checker, &QObject::deleteLater);
    checker->setupVersion(QStringLiteral("0.0.0"), language);
    checker->getWirraProDrive();
}

namespace headset_check {

QString wirra_install_log(const QString &profileRoot)
{
    return profileRoot + QStringLiteral("/Drive/CMInstall.log");
}

bool wirra_driver_installed(const QString &profileRoot)
{
    const QString path = wirra_install_log(profileRoot);
    // A directory of that name doesn't count, and the log must also open for reading; its content
    // is not looked at.
    if (!QFileInfo(path).isFile())
        return false;
    QFile log(path);
    return log.open(QIODevice::ReadOnly);
}

void check_calder_sound_app(const DriverHelper &driver)
{
    if (!driver.packagesAvailable()) {
        qDebug() << "DriverHelper_quel :: " << "no package list";
        return;
    }
    const bool installed =
        driver.isPackageInstalled(QLatin1String(kSoundAppName), QLatin1String(kSoundAppPublisher));
    qDebug() << "DriverHelper_quel :: " << installed;
    if (!installed)
        kv_links::open_link(kv_links::sound_app_store_url(kv_links::read_web_links()), "check_CalderHeadSet_drive():");
}

} // namespace headset_check
