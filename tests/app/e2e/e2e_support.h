#pragma once
// What the end-to-end tests share: waiting with the event loop running, and the
// Tarsis keyboard's profile with a static red for the keys and the edge.
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

namespace e2e {

inline bool wait_until(const std::function<bool()> &condition, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(2);
    }
    return true;
}

inline void put(const QString &path, const QByteArray &text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
}

// A folder only the user may enter, as the runtime folder must be.
inline void make_private_dir(const QString &path)
{
    QDir().mkpath(path);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// Slot 1 bound to "PROFILE 1", which holds a static red (effect 0) or another
// effect of the keys, and a static red on the edge.
inline void put_tarsis_red_profile(const QString &dataHome, int keysEffect = 0)
{
    const QString folder = dataHome + "/Kv/KV_PREMIUM_Z7/KVR_Tarsis";
    put(folder + "/system/profile_connect.ini",
        "[Setting]\n1=PROFILE 1\n2=PROFILE 2\n3=PROFILE 3\n4=PROFILE 4\n5=PROFILE 5\n6=PROFILE 6\nnumber=1\n");
    put(folder + "/PROFILE/PROFILE 1/lightfile/light_apply.ini",
        "[Setting]\neffect=" + QByteArray::number(keysEffect)
            + "\nmode=0\nmode2=0\ncolor_r=255\ncolor_g=0\ncolor_b=0\nspeed=4\nbir=4\npattern=0\nsync=0\n"
        "[outside]\neffect=13\nmode=0\nmode2=0\ncolor_r=255\ncolor_g=0\ncolor_b=0\nspeed=4\nbir=4\npattern=0\n"
        "sync=0\n");
}

} // namespace e2e
