/*
 * Runs short shell scripts from a temporary folder through the detached starter and checks the
 * result it returns: started, finished within the wait, pid and presence at the path. The scripts
 * report back through a file they write, or just outlive the wait.
 */
#include "platform/program_start.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QString script(const QTemporaryDir &dir, const QString &name, const QByteArray &body)
{
    const QString path = dir.path() + "/" + name;
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write("#!/bin/sh\n" + body + "\n");
    // Closed before anyone runs it: Linux refuses to execute a file that is still open for
    // writing.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return path;
}

} // namespace

TEST(ProgramStart, StartsByAbsolutePathInItsOwnFolder)
{
    QTemporaryDir dir;
    const QString marker = dir.path() + "/ran";
    // The relative name "ran" lands beside the script only if that folder is the working
    // directory; an argument split at spaces would print 4 as the count, not 1.
    const QString path = script(dir, "Tovrel", "pwd > ran; echo \"$#:$1\" >> ran");
    kv::QProcessProgramStarter starter;
    const kv::ProgramStart start = starter.start_detached_and_wait(path, {"a b;rm -rf x"}, 3000);
    EXPECT_TRUE(start.started);
    EXPECT_TRUE(start.finished);
    QFile ran(marker);
    ASSERT_TRUE(ran.open(QIODevice::ReadOnly));
    // The argument reaches the program whole, not through a shell.
    EXPECT_EQ(ran.readAll(), (QFileInfo(dir.path()).canonicalFilePath() + "\n1:a b;rm -rf x\n").toUtf8());
}

TEST(ProgramStart, WaitEndsWhileTheProgramKeepsRunning)
{
    QTemporaryDir dir;
    // With exec, sleep takes over the shell's pid, so the signals below reach it directly.
    const QString path = script(dir, "splash", "exec sleep 30");
    kv::QProcessProgramStarter starter;
    const kv::ProgramStart start = starter.start_detached_and_wait(path, {}, 200);
    ASSERT_TRUE(start.started);
    EXPECT_FALSE(start.finished);
    // Must stop here otherwise: kill() with 0 or a negative pid signals whole process groups.
    ASSERT_GT(start.pid, 0);
    EXPECT_EQ(::kill(static_cast<pid_t>(start.pid), 0), 0); // still running, not killed with us
    ::kill(static_cast<pid_t>(start.pid), SIGTERM);
}

TEST(ProgramStart, RefusesWhatIsNotAnAbsoluteExecutable)
{
    QTemporaryDir dir;
    QFile plain(dir.path() + "/plain");
    plain.open(QIODevice::WriteOnly);
    plain.close();
    kv::QProcessProgramStarter starter;
    // Something at an absolute path that fails to start is told apart from nothing there.
    const struct {
        QString path;
        // "sh" would be found through PATH, yet counts as absent because it is not absolute; the
        // folder is present but cannot be run.
        bool present;
    } cases[] = {{dir.path() + "/missing", false}, {dir.path() + "/plain", true}, {QStringLiteral("sh"), false},
                 {QStringLiteral("./Tovrel"), false}, {dir.path(), true}};
    for (const auto &c : cases) {
        const kv::ProgramStart start = starter.start_detached_and_wait(c.path, {}, 100);
        EXPECT_FALSE(start.started) << c.path.toStdString();
        EXPECT_EQ(start.present, c.present) << c.path.toStdString();
    }
}
