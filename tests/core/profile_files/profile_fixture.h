#pragma once
#include "core/readini.h"
#include "tests/core/common/temp_root.h"

#include <QFile>

inline QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(KV_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing fixture>");
}

// A temporary profile root and the store for the test.
class ProfileFilesTest : public TempRootTest
{
protected:
    static QStringList empties(int n)
    {
        QStringList list;
        for (int i = 0; i < n; ++i)
            list << QString();
        return list;
    }

    readini store;
};
