/*
 * Checks that one copy of the program holds a name and that later copies can pass it a request
 * through a local socket. The claim on a name is a file beside the socket, its path ending in
 * ".lock", with a process id, a program name and a host name on separate lines. The receiving side
 * needs this thread's event loop, so cases that expect delivery send from a Sender thread and
 * process events until it ends. Cases that set XDG_RUNTIME_DIR change it for the whole process and
 * must put the old value back.
 */
#include "platform/single_instance.h"
#include "platform/window_message.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QLocalSocket>
#include <QProcess>
#include <QSet>
#include <QSignalSpy>
#include <QThread>
#include <QUuid>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <memory>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A name of its own per case, so cases can run side by side.
QString unique_name()
{
    // Socket path and lock path both follow from the name, so a fresh UUID also gives each case
    // files of its own.
    return QStringLiteral("KV Pellix Engine test ") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// Sends from another thread, as a second process would, while this thread's
// event loop serves the first copy.
class Sender : public QThread
{
public:
    explicit Sender(std::function<bool()> send) : work(std::move(send)) {}
    // `result` is written on the new thread and may be read only once wait() has returned true.
    void run() override { result = work(); }
    std::function<bool()> work;
    bool result = false;
};

} // namespace

TEST(WindowMessage, EncodingIsTwentyLittleEndianBytes)
{
    const QByteArray bytes = kv::encode_window_message({0x8101, 1, -2});
    // 4 bytes of message, then 8 each for wParam and lParam, lowest byte first: 0x8101 becomes 01
    // 81 00 00, and -2 becomes fe followed by seven ff.
    EXPECT_EQ(bytes.toHex(), QByteArray("01810000" "0100000000000000" "feffffffffffffff"));
    // 20 + 20 + 7 bytes: two whole messages are taken out, and the 7 bytes of the unfinished third
    // stay in the buffer for the next read to complete.
    QByteArray buffer = bytes + bytes + bytes.left(7);
    const auto messages = kv::take_window_messages(buffer);
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[1].message, 0x8101u);
    EXPECT_EQ(messages[1].wParam, 1);
    EXPECT_EQ(messages[1].lParam, -2);
    EXPECT_EQ(buffer.size(), 7);
}

TEST(SingleInstance, SecondStartHandsOverToTheFirst)
{
    const QString name = unique_name();
    kv::LocalSingleInstance first(name);
    ASSERT_TRUE(first.tryBecomeFirst());
    // Asking again is harmless for the holder: its own claim does not count against it.
    EXPECT_TRUE(first.tryBecomeFirst());
    // Only the user reaches the socket.
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(kv::window_message_socket_path(name)).constData(), &st), 0);
    // 077 covers every right of group and others. Mode 0600 leaves 0, while 0644 would leave 044.
    EXPECT_EQ(st.st_mode & 077, 0u);

    QSignalSpy shown(&first, &kv::SingleInstance::show_requested);
    // The second object is built inside the lambda, so it belongs to the sending thread. The
    // result is true only if the name was refused and the request went through.
    Sender second([name] {
        kv::LocalSingleInstance again(name);
        return !again.tryBecomeFirst() && again.sendShowRequest();
    });
    second.start();
    // Waiting without processing events would stall both sides, as the first copy answers from
    // this thread's loop.
    while (!second.wait(5))
        QCoreApplication::processEvents();
    EXPECT_TRUE(second.result);
    ASSERT_EQ(shown.count(), 1);
    EXPECT_EQ(shown.at(0).at(0).toLongLong(), 1);
}

TEST(SingleInstance, SocketLeftByACrashedCopyIsTakenOver)
{
    const QString name = unique_name();
    const QString path = kv::window_message_socket_path(name);
    {
        // An empty plain file is enough to occupy the socket's path with nobody listening.
        QFile stale(path);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    // The crashed copy's claim on the name names a process that has ended.
    QProcess ended;
    // The shell prints its own process id and exits. Once waitForFinished returns, that id belongs
    // to a process that is gone.
    ended.start(QStringLiteral("/bin/sh"), QStringList{QStringLiteral("-c"), QStringLiteral("echo $$")});
    ASSERT_TRUE(ended.waitForFinished(5000));
    const QByteArray deadPid = ended.readAllStandardOutput().trimmed();
    ASSERT_FALSE(deadPid.isEmpty());
    {
        QFile claim(path + QStringLiteral(".lock"));
        ASSERT_TRUE(claim.open(QIODevice::WriteOnly));
        claim.write(deadPid + "\nkv-pellix-engine\n\n");
    }
    kv::LocalSingleInstance first(name);
    EXPECT_TRUE(first.tryBecomeFirst());
}

TEST(SingleInstance, NobodyRunningMeansTheShowRequestFails)
{
    // Constructing the object claims nothing, and tryBecomeFirst is not called, so no one listens
    // under either name.
    kv::LocalSingleInstance lone(unique_name());
    EXPECT_FALSE(lone.sendShowRequest());
    EXPECT_FALSE(kv::send_window_message(unique_name(), {0x8700, 1, 0}, 200));
}

TEST(WindowMessageServer, OtherMessagesReachTheServer)
{
    const QString name = unique_name();
    kv::WindowMessageServer server;
    ASSERT_TRUE(server.listen(name));
    QSignalSpy received(&server, &kv::WindowMessageServer::message_received);

    Sender sender([name] { return kv::send_window_message(name, {0x8703, 3, 4}); });
    sender.start();
    while (!sender.wait(5))
        QCoreApplication::processEvents();
    EXPECT_TRUE(sender.result);
    // At least one delivery is asked for, and the last one is checked: message, wParam and lParam
    // arrive as the signal's arguments in that order.
    ASSERT_GE(received.count(), 1);
    const QList<QVariant> last = received.last();
    EXPECT_EQ(last.at(0).toUInt(), 0x8703u);
    EXPECT_EQ(last.at(1).toLongLong(), 3);
    EXPECT_EQ(last.at(2).toLongLong(), 4);
}

TEST(WindowMessageServer, ANameInUseStaysWithItsServer)
{
    // Two copies starting at once both find the name free; the one that comes
    // second must not take the socket from the first.
    const QString name = unique_name();
    kv::WindowMessageServer first;
    ASSERT_TRUE(first.listen(name));
    kv::WindowMessageServer second;
    EXPECT_FALSE(second.listen(name));
    EXPECT_FALSE(second.isListening());
    QSignalSpy received(&first, &kv::WindowMessageServer::message_received);

    // Sent after the failed listen, this shows that the socket still leads to `first`: had
    // `second` replaced it, the count would stay 0.
    Sender sender([name] { return kv::send_window_message(name, {0x8101, 1, 1}); });
    sender.start();
    while (!sender.wait(5))
        QCoreApplication::processEvents();
    EXPECT_TRUE(sender.result);
    EXPECT_EQ(received.count(), 1);
}

namespace {
// Gives a file a time well in the past, as a claim left long ago has.
void age(const QString &path)
{
    // Sets access and modification time to 1,000,000,000 s after the epoch, in 2001. Working by
    // path matters for the FIFO, since opening one can block until the other end is opened.
    struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW);
}
} // namespace

TEST(SingleInstance, ClaimThatNamesNoLiveProcessOrIsNoClaimIsTakenOver)
{
    // A lock that cannot be parsed was never stale for the lock itself, and a
    // FIFO made its reader wait for ever.
    const struct {
        const char *what;
        // Puts the obstacle at the lock's path. An ASSERT in here leaves only the lambda, so a
        // failed set-up marks the test as failed but the loop goes on.
        std::function<void(const QString &)> make;
    } rows[] = {
        {"empty", [](const QString &lock) { QFile f(lock); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }},
        {"junk", [](const QString &lock) { QFile f(lock); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("\x01garbage\n\xff"); }},
        {"no pid", [](const QString &lock) { QFile f(lock); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); f.write("-7\nkv-pellix-engine\n\n"); }},
        {"folder", [](const QString &lock) { ASSERT_EQ(::mkdir(QFile::encodeName(lock).constData(), 0700), 0); }},
        {"fifo", [](const QString &lock) { ASSERT_EQ(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0); }},
    };
    for (const auto &row : rows) {
        const QString name = unique_name();
        const QString lock = kv::window_message_socket_path(name) + QStringLiteral(".lock");
        row.make(lock);
        // Must follow make(), which leaves the file with the present time.
        age(lock);
        kv::LocalSingleInstance first(name);
        EXPECT_TRUE(first.tryBecomeFirst()) << row.what << " " << qPrintable(first.failureReason());
    }
}

TEST(SingleInstance, AFolderAtTheSocketPathIsRemovedWhenEmptyAndNamedOtherwise)
{
    const QString emptyName = unique_name();
    const QString emptyFolder = kv::window_message_socket_path(emptyName);
    ASSERT_EQ(::mkdir(QFile::encodeName(emptyFolder).constData(), 0700), 0);
    kv::LocalSingleInstance first(emptyName);
    EXPECT_TRUE(first.tryBecomeFirst()) << qPrintable(first.failureReason());
    // The path now leads to the socket, no longer to a folder.
    EXPECT_FALSE(QFileInfo(emptyFolder).isDir());

    const QString fullName = unique_name();
    const QString fullFolder = kv::window_message_socket_path(fullName);
    ASSERT_TRUE(QDir().mkpath(fullFolder + QStringLiteral("/inside")));
    kv::LocalSingleInstance second(fullName);
    EXPECT_FALSE(second.tryBecomeFirst());
    EXPECT_TRUE(second.failureReason().contains(QStringLiteral("a folder is in the way"))) << qPrintable(second.failureReason());
    EXPECT_TRUE(second.failureReason().contains(fullFolder)) << qPrintable(second.failureReason());
    EXPECT_TRUE(QFileInfo(fullFolder + QStringLiteral("/inside")).isDir()) << "what the folder holds stays";
    // The refused start leaves the folder alone, so the test has to clear it away itself.
    ASSERT_TRUE(QDir(fullFolder).removeRecursively());
}

TEST(SingleInstance, ClaimOfALiveProcessIsKeptAndTheReasonGiven)
{
    QProcess holder;
    holder.start(QStringLiteral("/bin/sleep"), QStringList{QStringLiteral("30")});
    ASSERT_TRUE(holder.waitForStarted(5000));
    const QString name = unique_name();
    const QString lock = kv::window_message_socket_path(name) + QStringLiteral(".lock");
    {
        QFile claim(lock);
        ASSERT_TRUE(claim.open(QIODevice::WriteOnly));
        // All three lines fit a process that really runs on this machine. Together with the old
        // file time, this shows that age alone does not free a claim while its process lives.
        claim.write(QByteArray::number(holder.processId()) + "\nsleep\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    }
    age(lock);
    kv::LocalSingleInstance second(name);
    EXPECT_FALSE(second.tryBecomeFirst());
    EXPECT_TRUE(second.failureReason().contains(QString::number(holder.processId()))) << qPrintable(second.failureReason());
    EXPECT_TRUE(QFile::exists(lock));
    holder.kill();
    holder.waitForFinished(5000);
}

namespace {

// A runtime folder of the user's own below `base`, at least `bytes` long.
QString runtime_folder(const QString &base, int bytes)
{
    // Adds whole steps of 26 bytes: a base of 20 bytes with `bytes` = 150 gets five of them and
    // ends at exactly 150. With 0 the base is used as it is.
    QString runtime = base;
    while (QFile::encodeName(runtime).size() < bytes)
        runtime += QStringLiteral("/a-rather-long-folder-name");
    EXPECT_TRUE(QDir().mkpath(runtime));
    EXPECT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    return runtime;
}

} // namespace

TEST(SingleInstance, RuntimeFolderTooLongForASocketFallsBackToAShortFolderOfTheUser)
{
    // A Unix socket address on Linux has room for 108 bytes of path, so a folder of 150 bytes
    // cannot hold a socket.
    QTemporaryDir dir;
    const QString runtime = runtime_folder(dir.path(), 150);
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    const QString name = unique_name();
    const QString path = kv::window_message_socket_path(name);
    EXPECT_TRUE(path.startsWith(QStringLiteral("/tmp/kv-pellix-%1-").arg(::geteuid()))) << qPrintable(path);
    EXPECT_TRUE(path.endsWith(QLatin1Char('/') + name)) << qPrintable(path);
    EXPECT_LE(QFile::encodeName(path).size(), kv::kMaxSocketPathBytes);
    kv::LocalSingleInstance first(name);
    EXPECT_TRUE(first.tryBecomeFirst()) << qPrintable(first.failureReason());
    struct stat st {};
    // lstat looks at the entry itself, so a symbolic link in the folder's place would show its own
    // mode and fail the check.
    ASSERT_EQ(::lstat(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    QSignalSpy shown(&first, &kv::SingleInstance::show_requested);
    Sender second([name] {
        kv::LocalSingleInstance again(name);
        return !again.tryBecomeFirst() && again.sendShowRequest();
    });
    second.start();
    while (!second.wait(5))
        QCoreApplication::processEvents();
    EXPECT_TRUE(second.result);
    EXPECT_EQ(shown.count(), 1);
    // Put back only now, because the second copy has to work out the same path from the same
    // variable.
    qputenv("XDG_RUNTIME_DIR", saved);
}

// Copies with runtime folders of their own each hold the name in their own
// folder, whether a runtime folder is short enough for a socket or not (two
// lengths that fall back, and a short one): none hands over to another.
TEST(SingleInstance, CopiesWithOtherRuntimeFoldersEachHoldTheName)
{
    QTemporaryDir dir;
    // Declared after `dir`, the copies below are destroyed before it, so they let go of their
    // files while the folders still exist.
    const QStringList runtimes{runtime_folder(dir.path() + "/one", 150), runtime_folder(dir.path() + "/two", 180),
                               runtime_folder(dir.path() + "/3", 0)};
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    const QString name = unique_name();
    std::vector<std::unique_ptr<kv::LocalSingleInstance>> copies;
    QSet<QString> paths;
    for (const QString &runtime : runtimes) {
        // The path is worked out from the variable as it stands, so it must be set before the path
        // is asked for and the copy is made.
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
        paths.insert(kv::window_message_socket_path(name));
        // Kept alive in the vector, so the earlier copies still hold the name while the next one
        // tries for it.
        copies.push_back(std::make_unique<kv::LocalSingleInstance>(name));
        EXPECT_TRUE(copies.back()->tryBecomeFirst()) << qPrintable(runtime) << ": " << qPrintable(copies.back()->failureReason());
    }
    EXPECT_EQ(paths.size(), runtimes.size());
    // A second copy of the same runtime folder still meets the first.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimes.first()));
    kv::LocalSingleInstance again(name);
    EXPECT_FALSE(again.tryBecomeFirst());
    qputenv("XDG_RUNTIME_DIR", saved);
}

TEST(SingleInstance, ShortFolderIsUsedOnlyWhenItIsTheUsersOwnAndClosed)
{
    QTemporaryDir base;
    // Only the text of this path counts here: it is hashed, and the folder need not exist.
    const QString runtime = QStringLiteral("/run/user/a-runtime-folder");
    // The name is made of the user's id and the first 16 hex digits of the SHA-256 of the runtime
    // path, so it stays short however long that path is.
    const QString folder = base.path() + QStringLiteral("/kv-pellix-%1-").arg(::geteuid())
        + QString::fromLatin1(QCryptographicHash::hash(QFile::encodeName(runtime), QCryptographicHash::Sha256).toHex().left(16));
    // The order of these three calls matters: without the last argument nothing is made and the
    // answer is empty, with it the folder appears, and from then on it is found either way.
    EXPECT_EQ(kv::short_socket_folder(base.path(), runtime, false), QString()); // not made by a client
    EXPECT_EQ(kv::short_socket_folder(base.path(), runtime, true), folder);
    EXPECT_EQ(kv::short_socket_folder(base.path(), runtime, false), folder);
    EXPECT_NE(kv::short_socket_folder(base.path(), runtime + QStringLiteral("-2"), true), folder);

    // A folder with the right name and owner is still refused when its mode is 0755, even by a
    // caller that may create it.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    EXPECT_EQ(kv::short_socket_folder(base.path(), runtime, true), QString()) << "open to others";
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    // Only root can give a folder away, so other users skip this step. The mode is 0700 again by
    // now, which leaves the owner as the only difference.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
        EXPECT_EQ(kv::short_socket_folder(base.path(), runtime, true), QString()) << "someone else's";
    }
    ASSERT_TRUE(QDir(folder).removeRecursively());
    // The link's target is a private folder of the same user, so nothing but the link itself can
    // be the reason for the refusal.
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    EXPECT_EQ(kv::short_socket_folder(base.path(), runtime, true), QString()) << "a link";
}
