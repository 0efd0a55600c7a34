#pragma once
// Points the profile store at a fresh temporary profile root for one test.
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

#include "tests/core/common/store_root_scope.h"

#include <memory>

// Mode 0600: the owner reads and writes, nobody else anything.
inline bool ownerOnly(const QString &file)
{
    const QFileDevice::Permissions p = QFileInfo(file).permissions();
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
        | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther | QFileDevice::ExeOwner;
    return QFileInfo::exists(file) && (p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner) && !(p & others);
}

class TempRootTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        // KV_KEEP_TEST_ROOT=1 keeps the files of a failing case for a look.
        if (qEnvironmentVariableIsSet("KV_KEEP_TEST_ROOT")) {
            dir.setAutoRemove(false);
            std::fprintf(stderr, "test root: %s\n", qPrintable(dir.path()));
        }
        scope = std::make_unique<StoreRootScope>(dir.path() + QStringLiteral("/KV_PREMIUM_Z7"));
    }
    void TearDown() override { scope.reset(); }

    // The store's root now (a case may point it elsewhere for a while).
    QString root() const { return kv_store::root(); }
    QString path(const QString &relative) const { return root() + QLatin1Char('/') + relative; }
    bool exists(const QString &relative) const { return QFile::exists(path(relative)); }
    QByteArray contents(const QString &relative) const
    {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void put(const QString &relative, const QByteArray &bytes) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
        file.flush();
        // Qt's INI cache knows a file by size and time: give every fixture its
        // own time so that rewriting one in the same millisecond is seen.
        static int step = 0;
        file.setFileTime(QDateTime::currentDateTime().addSecs(-100000 + ++step), QFileDevice::FileModificationTime);
    }
    // Every file below the root, relative, sorted.
    QStringList files() const
    {
        QStringList found;
        QDirIterator it(root(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            found << QDir(root()).relativeFilePath(it.next());
        found.sort();
        return found;
    }

    QTemporaryDir dir;
    std::unique_ptr<StoreRootScope> scope;
};
