/*
 * Checks what pressing a launch key does, without starting or opening anything. launch_key
 * receives a recording starter and a recording opener, and each test compares its result with what
 * the two recorded. The value's kind and the file's permissions decide which one is called.
 */
#include "keys/assign/launch_key.h"

#include "platform/program_start.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using kv_assign::KeyAssignment;
using kv_assign::LaunchResult;

namespace {

// Reports a successful start whatever it is given, so a Refused result must come from launch_key
// itself.
struct RecordingStarter : kv::ProgramStarter {
    kv::ProgramStart start_detached_and_wait(const QString &path, const QStringList &arguments, int waitMs) override
    {
        paths << path;
        args << arguments;
        waits << waitMs;
        return {true, true, 1, false};
    }
    QStringList paths;
    QList<QStringList> args;
    QList<int> waits;
};

struct RecordingOpener : kv_assign::UrlOpener {
    bool open(const QUrl &url) override
    {
        urls << url;
        return true;
    }
    QList<QUrl> urls;
};

class LaunchKeyTest : public ::testing::Test
{
protected:
    // The permissions go on after the write and close. The owner's execute bit is what separates a
    // program from a document in these tests.
    QString makeFile(const char *name, QFileDevice::Permissions permissions)
    {
        const QString path = dir.path() + QLatin1Char('/') + QLatin1String(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(permissions);
        return path;
    }
    QTemporaryDir dir;
    RecordingStarter starter;
    RecordingOpener opener;
};

TEST_F(LaunchKeyTest, ProgramStartsByPathWithoutShellOrArguments)
{
    // The space in the name shows that the path is handed over whole: split like a command line,
    // it would give another path or a non-empty argument list.
    const QString program = makeFile("run game", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(kv_assign::launch_key({"5", program, "0"}, starter, opener), LaunchResult::Started);
    ASSERT_EQ(starter.paths, QStringList{program});
    EXPECT_TRUE(starter.args.first().isEmpty());
    EXPECT_EQ(starter.waits.first(), 0);
    EXPECT_TRUE(opener.urls.isEmpty());
}

TEST_F(LaunchKeyTest, OtherFilesOpenWithTheDesktopHandler)
{
    const QString document = makeFile("notes.txt", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(kv_assign::launch_key({"5", document, "0"}, starter, opener), LaunchResult::Opened);
    EXPECT_EQ(opener.urls, QList<QUrl>{QUrl::fromLocalFile(document)});
    EXPECT_TRUE(starter.paths.isEmpty());
}

TEST_F(LaunchKeyTest, WebValuesOpenOnlyAsHttpOrHttps)
{
    const struct {
        const char *value;
        LaunchResult result;
    } cases[] = {
        {"https://example.org/page", LaunchResult::Opened},
        {"example.org", LaunchResult::Opened}, // tolerant parse gives http
        {"file:///etc/passwd", LaunchResult::Refused},
        {"javascript:alert(1)", LaunchResult::Refused},
        {"", LaunchResult::Refused},
    };
    // The opener is shared by all the cases, so its list grows in case order: the two Opened rows
    // leave two entries, and index 1 is "example.org" with the scheme filled in.
    for (const auto &c : cases)
        EXPECT_EQ(kv_assign::launch_key({"5", c.value, "1"}, starter, opener), c.result) << c.value;
    ASSERT_EQ(opener.urls.size(), 2);
    EXPECT_EQ(opener.urls[1].scheme(), "http");
    EXPECT_TRUE(starter.paths.isEmpty());
}

TEST_F(LaunchKeyTest, NonLaunchKeysAndMissingProgramsDoNothing)
{
    // A key of another type answers None, while a launch key with an unusable target, such as a
    // relative path or an absent file, answers Refused.
    EXPECT_EQ(kv_assign::launch_key({"1", "A", "4"}, starter, opener), LaunchResult::None);
    EXPECT_EQ(kv_assign::launch_key({"5", "relative/run", "0"}, starter, opener), LaunchResult::Refused);
    EXPECT_EQ(kv_assign::launch_key({"5", dir.path() + "/absent", "0"}, starter, opener), LaunchResult::Refused);
    EXPECT_TRUE(starter.paths.isEmpty());
    EXPECT_TRUE(opener.urls.isEmpty());
}

} // namespace
