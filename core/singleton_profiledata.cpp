/*
 * Holds one record for the whole process, reached through getInstance(). The shown type is a lone
 * atomic, while the names share one lock because a QString cannot be read during a write.
 */
#include "core/singleton_profiledata.h"

#include "core/shown_device.h"

#include <QDebug>

Singleton_ProfileData *Singleton_ProfileData::getInstance()
{
    // Built on first use and never destroyed, so that it outlives every thread.
    static Singleton_ProfileData *const instance = new Singleton_ProfileData;
    return instance;
}

int Singleton_ProfileData::getNowUseDeviceCount() const
{
    return nowUseDevice.load();
}

void Singleton_ProfileData::setNowUseDeviceCount(int type)
{
    // The exchange stores and fetches the old value in one step, so two threads setting the same
    // new type cannot both see a change.
    if (nowUseDevice.exchange(type) != type)
        kv_core::ShownDeviceWatch::notify();
}

QString Singleton_ProfileData::getProfileName(int type) const
{
    if (!kv_catalogue::is_device_type(type))
        return QString();
    // The returned copy is made before the lock is released.
    QMutexLocker lock(&nameLock);
    return profileName[type];
}

void Singleton_ProfileData::setProfileName(int type, const QString &name)
{
    if (!kv_catalogue::is_device_type(type)) {
        qWarning() << "setProfileName() no such device type:" << type;
        return;
    }
    QMutexLocker lock(&nameLock);
    profileName[type] = name;
}
