// The sound library makes its folder "pulse" in the runtime folder when it
// looks for a server; the connection removes it again at its end when it made
// it and nothing was put there, and leaves a folder that was there before.
#include "platform/pulse_connection.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace kv {
namespace {

class RuntimeFolder : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedRuntime = qgetenv("XDG_RUNTIME_DIR");
        savedServer = qgetenv("PULSE_SERVER");
        qunsetenv("PULSE_SERVER");  // the library's own search, which uses the runtime folder
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    }
    void TearDown() override
    {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        if (!savedServer.isEmpty())
            qputenv("PULSE_SERVER", savedServer);
    }
    void connect_once()
    {
        PulseConnection connection;
        PulseConnection::Lock lock(connection);
        connection.ensure_connected();
    }
    QTemporaryDir runtime;
    QByteArray savedRuntime, savedServer;
};

TEST_F(RuntimeFolder, AFolderTheConnectionMadeGoesAtItsEnd)
{
    ASSERT_TRUE(runtime.isValid());
    connect_once();
    EXPECT_TRUE(QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty())
        << QDir(runtime.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(' ').toStdString();
}

TEST_F(RuntimeFolder, AFolderThatWasThereStays)
{
    ASSERT_TRUE(QDir(runtime.path()).mkdir("pulse"));
    QFile(runtime.path() + "/pulse/pid").open(QIODevice::WriteOnly);
    connect_once();
    EXPECT_TRUE(QFile::exists(runtime.path() + "/pulse/pid"));
    QFile::remove(runtime.path() + "/pulse/pid");
    connect_once();
    EXPECT_TRUE(QDir(runtime.path() + "/pulse").exists());  // not this connection's to remove
}

} // namespace
} // namespace kv
