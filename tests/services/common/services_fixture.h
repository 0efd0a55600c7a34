#pragma once
// A fresh profile root with a services.ini of the test's own, the window's
// session with the program's folders in it, and bounded waits.
#include "core/session.h"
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
        session.set_folders(dir.path() + QStringLiteral("/program/"), root());
        QDir().mkpath(session.app_dir());
    }

    // Another profile root for the store and the session (the fixture's own
    // comes back after the case).
    void use_root(const QString &other)
    {
        kv_store::set_root(other);
        session.set_folders(session.app_dir(), other);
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

    // The session the window hands its services.
    kv::Session session;
};
