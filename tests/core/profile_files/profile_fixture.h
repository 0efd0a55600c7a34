#pragma once
#include "core/readini.h"
#include "core/singleton_profiledata.h"
#include "tests/core/common/temp_root.h"

#include <QFile>
#include <QMap>

inline QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(KV_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing fixture>");
}

// A temporary profile root with the current device type set for the test.
class ProfileFilesTest : public TempRootTest
{
protected:
    void SetUp() override
    {
        TempRootTest::SetUp();
        savedType = Singleton_ProfileData::getInstance()->getNowUseDeviceCount();
    }
    void TearDown() override
    {
        Singleton_ProfileData::getInstance()->setNowUseDeviceCount(savedType);
        TempRootTest::TearDown();
    }
    void useDevice(int type) { Singleton_ProfileData::getInstance()->setNowUseDeviceCount(type); }

    // Every file below the root with its bytes.
    QMap<QString, QByteArray> snapshot() const
    {
        QMap<QString, QByteArray> out;
        for (const QString &file : files())
            out.insert(file, contents(file));
        return out;
    }

    static QStringList empties(int n)
    {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list << QString();
        return list;
    }

    readini store;
    int savedType = 1;
};
