#pragma once
#include "core/readini.h"
#include "tests/core/common/temp_root.h"

#include <QFile>
#include <QMap>

inline QByteArray golden(const char *name)
{
    QFile file(QStringLiteral(KV_TEST_DATA_DIR "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing fixture>");
}

// A temporary profile root and the store for the test.
class ProfileFilesTest : public TempRootTest
{
protected:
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
};
