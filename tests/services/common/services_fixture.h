#pragma once
// A fresh profile root with a services.ini of the test's own, and bounded waits.
#include "tests/core/common/temp_root.h"

#include <QCoreApplication>
#include <QMap>
#include <QTest>

class ServicesTest : public TempRootTest
{
protected:
    void SetUp() override
    {
        TempRootTest::SetUp();
        savedAppDir = app_dir;
        app_dir = dir.path() + QStringLiteral("/program/");
        QDir().mkpath(app_dir);
    }
    void TearDown() override
    {
        app_dir = savedAppDir;
        TempRootTest::TearDown();
    }

    void settings(const QMap<QString, QString> &values)
    {
        QByteArray text = "[Setting]\n";
        for (auto it = values.begin(); it != values.end(); ++it)
            text += it.key().toUtf8() + '=' + it.value().toUtf8() + '\n';
        put(QStringLiteral("system/services.ini"), text);
    }

    template <typename Predicate>
    static bool waitFor(Predicate predicate, int ms = 5000)
    {
        return QTest::qWaitFor(predicate, ms);
    }

    QString savedAppDir;
};
