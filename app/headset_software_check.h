#pragma once
// The headsets' software checks, run when a headset is chosen: the WirraPro
// headset's driver (its install log under the profile root, else the driver
// check of the update service) and the Calder headset's sound app (the
// system's package list, else its store page).
#include "core/session.h"

#include <QObject>
#include <QPointer>

class AutoUpdate;
class DriverHelper;

// The WirraPro driver check: one program-update checker at a time, released
// once it has its reply.
class wirra_driver_check : public QObject
{
    Q_OBJECT
public:
    explicit wirra_driver_check(const kv::Session &session, QObject *parent = nullptr)
        : QObject(parent), m_session(session) {}
    ~wirra_driver_check() override = default;

    // Starts the driver-package check with the stored language, unless one runs.
    virtual void start(int language);
    bool running() const { return !m_checker.isNull(); }

private:
    kv::Session m_session;
    QPointer<AutoUpdate> m_checker;
};

namespace headset_check {

// "Drive/CMInstall.log" below the profile root: present when the driver is installed.
QString wirra_install_log(const QString &profileRoot);
bool wirra_driver_installed(const QString &profileRoot);

// The Calder headset's sound app: asks the package list; when the app is
// missing, opens its store page (web_links.ini, sound_app_store). Nothing is
// opened without a package list or without a store address.
void check_calder_sound_app(const DriverHelper &driver);

} // namespace headset_check
