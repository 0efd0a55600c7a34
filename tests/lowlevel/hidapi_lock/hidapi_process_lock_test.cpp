#include "lowlevel/hidapi_lock/hidapi_process_lock.h"
#include "devicelib/hid/hidapibackend.h"
#include "platform/hidapi_transport.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

struct ModuleA;
struct ModuleB;

std::string lockPath(const QTemporaryDir &dir)
{
    return (dir.path() + "/kv-hidapi-test.lock").toStdString();
}

// Two modules' locks share no mutex: only their separate opens of one lock
// file keep them apart. Threads of both modules count inside the section.
TEST(HidapiProcessLock, SeparateModulesExcludeEachOther)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    kvhidlock::HidapiProcessLock<ModuleA> a(lockPath(dir));
    kvhidlock::HidapiProcessLock<ModuleB> b(lockPath(dir));
    ASSERT_TRUE(a.crossModule());
    ASSERT_TRUE(b.crossModule());

    // While one module holds it, a third open of the file can't take it.
    a.lock();
    const int probe = ::open(lockPath(dir).c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(probe, 0);
    EXPECT_NE(flock(probe, LOCK_EX | LOCK_NB), 0);
    a.unlock();
    EXPECT_EQ(flock(probe, LOCK_EX | LOCK_NB), 0);
    flock(probe, LOCK_UN);
    ::close(probe);

    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    long counter = 0; // plain on purpose: the lock alone keeps it whole
    constexpr int kRounds = 2000;
    auto work = [&](auto &lock) {
        for (int i = 0; i < kRounds; ++i) {
            std::lock_guard<std::decay_t<decltype(lock)>> guard(lock);
            if (inside.fetch_add(1) != 0)
                overlapped = true;
            ++counter;
            if (i % 64 == 0)
                std::this_thread::yield();
            inside.fetch_sub(1);
        }
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&] { work(a); });
        threads.emplace_back([&] { work(b); });
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(counter, 4L * kRounds);
}

// A module that ends removes the file; the modules still running move to the
// file under the name on their next lock and still exclude each other. The
// last one leaves nothing behind.
TEST(HidapiProcessLock, ModulesEndingInAnyOrderKeepExclusionAndLeaveNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string path = lockPath(dir);
    auto a = std::make_unique<kvhidlock::HidapiProcessLock<ModuleA>>(path);
    auto b = std::make_unique<kvhidlock::HidapiProcessLock<ModuleB>>(path);
    {
        kvhidlock::HidapiProcessLock<ModuleA> ended(path);
    }
    EXPECT_NE(::access(path.c_str(), F_OK), 0);

    a->lock();
    EXPECT_EQ(::access(path.c_str(), F_OK), 0);
    std::atomic<bool> bInside{false};
    std::thread other([&] {
        b->lock();
        bInside = true;
        b->unlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(bInside) << "the other module entered while this one held the lock";
    a->unlock();
    other.join();
    EXPECT_TRUE(bInside);

    a.reset();
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
    b->lock(); // takes up a new file
    b->unlock();
    EXPECT_EQ(::access(path.c_str(), F_OK), 0);
    b->end();
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
    // A late call of an ended module (a destructor at exit) still holds the
    // file while it runs, and takes it away again.
    b->lock();
    EXPECT_EQ(::access(path.c_str(), F_OK), 0);
    b->unlock();
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
    b.reset();
    EXPECT_NE(::access(path.c_str(), F_OK), 0);
}

// A name that isn't a plain file of ours is refused; the lock still orders
// the module's own threads.
TEST(HidapiProcessLock, RefusedLockFileFallsBackToTheModuleMutex)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string link = (dir.path() + "/link.lock").toStdString();
    const std::string target = (dir.path() + "/elsewhere").toStdString();
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    const std::string directory = (dir.path() + "/dir.lock").toStdString();
    ASSERT_EQ(::mkdir(directory.c_str(), 0700), 0);

    for (const std::string &path : {link, directory, std::string("/nonexistent-dir/x.lock")}) {
        SCOPED_TRACE(path);
        kvhidlock::HidapiProcessLock<ModuleA> lock(path);
        EXPECT_FALSE(lock.crossModule());
        long counter = 0;
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 1000; ++i) {
                    std::lock_guard<kvhidlock::HidapiProcessLock<ModuleA>> guard(lock);
                    ++counter;
                }
            });
        for (std::thread &t : threads)
            t.join();
        EXPECT_EQ(counter, 4000);
    }
    EXPECT_NE(::access(target.c_str(), F_OK), 0) << "a symbolic link's target must not be created";
}

TEST(HidapiProcessLock, LockFileIsPerProcessInTheRuntimeDirectory)
{
    const std::string path = kvhidlock::hidapiLockFilePath();
    EXPECT_NE(path.find("/kv-hidapi-" + std::to_string(getpid()) + ".lock"), std::string::npos);
}

// The id of a process that has ended (its child ran and was reaped).
pid_t endedProcessId()
{
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

std::string lockName(pid_t pid)
{
    return "kv-hidapi-" + std::to_string(pid) + ".lock";
}

bool exists(const std::string &path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void touch(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0) << path;
    ::close(fd);
}

// Only lock files of ended processes go: the names of living processes, other
// names, links (and what they point to), folders and a file some module still
// holds stay.
TEST(HidapiProcessLock, StaleLockFilesOfEndedProcessesAreRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString() + "/";
    const pid_t endedA = endedProcessId();
    const pid_t endedB = endedProcessId();
    const pid_t endedC = endedProcessId();
    const pid_t endedD = endedProcessId();

    const std::vector<std::string> stale = {lockName(endedA), lockName(endedB)};
    for (const std::string &name : stale)
        touch(root + name);
    const std::string target = root + "kept-target";
    touch(target);
    ASSERT_EQ(::symlink(target.c_str(), (root + lockName(endedC)).c_str()), 0);
    ASSERT_EQ(::mkdir((root + lockName(endedD)).c_str(), 0700), 0);
    const std::string held = root + "kv-hidapi-" + std::to_string(endedProcessId()) + ".lock";
    touch(held);
    const int holder = ::open(held.c_str(), O_RDWR | O_CLOEXEC);
    ASSERT_EQ(flock(holder, LOCK_EX), 0);
    const std::vector<std::string> kept = {
        lockName(getpid()), lockName(1), "kv-hidapi-abc.lock", "kv-hidapi-.lock",
        "kv-hidapi-0" + std::to_string(endedA) + ".lock", lockName(endedA) + ".bak",
        "other-" + lockName(endedA)};
    for (const std::string &name : kept)
        touch(root + name);

    EXPECT_EQ(kvhidlock::removeStaleHidapiLockFiles(dir.path().toStdString()), 2);
    for (const std::string &name : stale)
        EXPECT_FALSE(exists(root + name)) << name;
    for (const std::string &name : kept)
        EXPECT_TRUE(exists(root + name)) << name;
    EXPECT_TRUE(exists(root + lockName(endedC))) << "a link is not removed";
    EXPECT_TRUE(exists(target)) << "nor what it points to";
    EXPECT_TRUE(exists(root + lockName(endedD))) << "a folder stays";
    EXPECT_TRUE(exists(held)) << "a held lock file stays";
    ::close(holder);

    // A folder that is missing or a link is left alone.
    EXPECT_EQ(kvhidlock::removeStaleHidapiLockFiles(root + "missing"), 0);
    const std::string linkedDir = root + "linked-dir";
    ASSERT_EQ(::symlink(root.c_str(), linkedDir.c_str()), 0);
    touch(root + lockName(endedA));
    EXPECT_EQ(kvhidlock::removeStaleHidapiLockFiles(linkedDir), 0);
    EXPECT_TRUE(exists(root + lockName(endedA)));
}

// A module's first lock clears what ended processes left in the runtime
// directory and makes the file of its own process.
TEST(HidapiProcessLock, ModuleStartRemovesLockFilesOfEndedProcesses)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string root = dir.path().toStdString() + "/";
    const std::string stale = root + lockName(endedProcessId());
    touch(stale);
    const char *before = std::getenv("XDG_RUNTIME_DIR");
    const std::string saved = before ? before : "";
    ::setenv("XDG_RUNTIME_DIR", dir.path().toUtf8().constData(), 1);
    struct StartingModule;
    auto &lock = kvhidlock::HidapiProcessLock<StartingModule>::instance();
    EXPECT_FALSE(exists(stale));
    EXPECT_TRUE(exists(root + lockName(getpid())));
    lock.end();
    EXPECT_FALSE(exists(root + lockName(getpid())));
    if (before)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    else
        ::unsetenv("XDG_RUNTIME_DIR");
}

// The program's transport and the device libraries' backend, each with its own
// module lock, run their real global hidapi calls (init, enumerate, failed
// opens, exit) at once from several threads; under ASan a double free of
// hidapi's error text would end the test.
TEST(HidapiProcessLock, ProgramAndDeviceLibraryEnumerateConcurrently)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
    std::atomic<long> calls{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        threads.emplace_back([&] {
            while (std::chrono::steady_clock::now() < end) {
                kvhid::HidapiBackend backend; // its destructor calls hid_exit
                backend.enumerate();
                EXPECT_EQ(backend.open("/dev/kv-no-such-hidraw"), nullptr);
                ++calls;
            }
        });
        threads.emplace_back([&] {
            kv::HidTransport &transport = kv::HidapiTransport::instance();
            while (std::chrono::steady_clock::now() < end) {
                transport.enumerate(0, 0);
                EXPECT_EQ(transport.openPath("/dev/kv-no-such-hidraw"), kv::HidTransport::kNoHandle);
                transport.lastError(kv::HidTransport::kNoHandle);
                ++calls;
            }
        });
    }
    for (std::thread &t : threads)
        t.join();
    EXPECT_GT(calls.load(), 0);
}

} // namespace
