// One lock over hidapi's process-wide state for every module of the process.
//
// hidapi keeps one process-wide error text that hid_init, hid_enumerate,
// hid_open_path, hid_open, hid_exit and hid_error(NULL) free and replace
// without a lock of its own. The program and each device library (separately
// built shared libraries with hidden symbols, so no variable of ours can be
// shared between them) all call into the one libhidapi of the process.
//
// Each module therefore opens, once, a lock file named after the process id and
// takes flock(LOCK_EX) on it around those calls. flock locks belong to the open
// file description: the separate opens of two modules exclude each other,
// while the module's own mutex orders its threads (which share one open).
// The file is empty; each module removes it as it ends and a module still
// running makes it anew. Files left behind by processes that crashed are
// removed when a module of a later process first takes its lock. Where the
// file can't be opened, the module falls back to its own mutex and says so
// once.
//
// Module is a tag type of the calling module, so that modules linked into one
// executable (as in tests) still hold instances of their own.
#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <new>

namespace kvhidlock {

// The folder of the lock files: the user's runtime directory, else /tmp.
inline std::string hidapiLockDirectory()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && runtime[0] == '/' ? std::string(runtime) : std::string("/tmp");
}

constexpr char kLockFilePrefix[] = "kv-hidapi-";
constexpr char kLockFileSuffix[] = ".lock";

// The lock file of this process.
inline std::string hidapiLockFilePath()
{
    return hidapiLockDirectory() + "/" + kLockFilePrefix + std::to_string(static_cast<long>(getpid()))
           + kLockFileSuffix;
}

// The process id in a lock file's name ("kv-hidapi-<pid>.lock"); 0 for any
// other name.
inline pid_t hidapiLockFilePid(const char *name)
{
    const std::string n(name);
    const size_t prefix = sizeof(kLockFilePrefix) - 1;
    const size_t suffix = sizeof(kLockFileSuffix) - 1;
    if (n.size() <= prefix + suffix || n.compare(0, prefix, kLockFilePrefix) != 0
        || n.compare(n.size() - suffix, suffix, kLockFileSuffix) != 0)
        return 0;
    const std::string digits = n.substr(prefix, n.size() - prefix - suffix);
    if (digits.size() > 9 || digits[0] == '0')
        return 0;
    long pid = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        pid = pid * 10 + (c - '0');
    }
    return static_cast<pid_t>(pid);
}

inline bool processExists(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Removes the lock files that ended processes left in dir (a crash skips the
// module's own removal); answers how many went. Only regular files of ours
// under the lock files' name whose process is gone are removed, never through
// a link, and only while holding their lock, so a file that some module still
// holds stays.
inline int removeStaleHidapiLockFiles(const std::string &dir)
{
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dirFd < 0)
        return 0;
    DIR *entries = fdopendir(dirFd);
    if (!entries) {
        ::close(dirFd);
        return 0;
    }
    const pid_t self = getpid();
    int removed = 0;
    while (const dirent *entry = readdir(entries)) {
        const pid_t pid = hidapiLockFilePid(entry->d_name);
        if (pid <= 0 || pid == self || processExists(pid))
            continue;
        struct stat named {};
        if (fstatat(dirFd, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)
            || named.st_uid != geteuid())
            continue;
        const int fd = ::openat(dirFd, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0)
            continue;
        struct stat open {};
        if (fstat(fd, &open) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino
            && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (::unlinkat(dirFd, entry->d_name, 0) == 0)
                ++removed;
            flock(fd, LOCK_UN);
        }
        ::close(fd);
    }
    closedir(entries);
    return removed;
}

// Opens the lock file for one module; -1 if it can't be used. The file must be
// a regular file of our own: a name planted by someone else (a symbolic link,
// or a file another user could lock) is refused.
inline int openHidapiLockFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

template <typename Module>
class HidapiProcessLock {
public:
    // The module's instance. It is never destroyed: objects of the module that
    // were made before it may still take it from their destructors when the
    // module ends (at exit, or when a library is unloaded). What it holds is
    // released when the module ends, see end().
    static HidapiProcessLock &instance()
    {
        alignas(HidapiProcessLock) static unsigned char storage[sizeof(HidapiProcessLock)];
        static HidapiProcessLock *lock = [] {
            removeStaleHidapiLockFiles(hidapiLockDirectory());
            return new (storage) HidapiProcessLock(hidapiLockFilePath());
        }();
        static Ender ender{*lock};
        return *lock;
    }

    explicit HidapiProcessLock(const std::string &path)
    {
        if (path.size() < sizeof(m_path)) {
            path.copy(m_path, path.size());
            m_fd = openHidapiLockFile(m_path);
        }
        if (m_fd < 0)
            reportOnce("lock file not usable");
    }
    ~HidapiProcessLock() { end(); }
    HidapiProcessLock(const HidapiProcessLock &) = delete;
    HidapiProcessLock &operator=(const HidapiProcessLock &) = delete;

    void lock()
    {
        m_mutex.lock();
        if (m_fd < 0 && m_ended)
            m_fd = openHidapiLockFile(m_path); // a late call after the module ended
        while (m_fd >= 0) {
            if (flock(m_fd, LOCK_EX) != 0) {
                if (errno == EINTR)
                    continue;
                // Not expected on a file we opened; keep what order the mutex gives.
                reportOnce("flock failed");
                return;
            }
            if (holdsTheNamedFile()) {
                m_held = true;
                return;
            }
            // Another module ended and removed the file we had open: move to
            // the one under the name now (made anew if there is none).
            flock(m_fd, LOCK_UN);
            ::close(m_fd);
            m_fd = openHidapiLockFile(m_path);
            if (m_fd < 0)
                reportOnce("lock file not usable");
        }
    }

    void unlock()
    {
        if (m_held) {
            // The file is removed only by a holder of it: a module still
            // running finds the name gone on its next lock.
            if (m_ended)
                ::unlink(m_path);
            flock(m_fd, LOCK_UN);
        }
        m_held = false;
        if (m_ended && m_fd >= 0) {
            ::close(m_fd);
            m_fd = -1;
        }
        m_mutex.unlock();
    }

    // The module ends: the file is removed and closed. A later call still
    // excludes the other modules, opening and removing the file for itself.
    void end()
    {
        lock();
        m_ended = true;
        unlock();
    }

    bool crossModule() const { return m_fd >= 0; }

private:
    struct Ender {
        HidapiProcessLock &lock;
        ~Ender() { lock.end(); }
    };

    bool holdsTheNamedFile() const
    {
        struct stat open {}, named {};
        return fstat(m_fd, &open) == 0 && lstat(m_path, &named) == 0 && open.st_dev == named.st_dev
               && open.st_ino == named.st_ino;
    }

    void reportOnce(const char *what)
    {
        const int error = errno;
        if (m_reported)
            return;
        m_reported = true;
        std::fprintf(stderr, "hidapi: %s (%s, errno %d): hidapi calls are ordered within this module only\n",
                     what, m_path, error);
    }

    std::mutex m_mutex;
    char m_path[PATH_MAX] = {};
    int m_fd = -1;       // guarded by m_mutex once constructed
    bool m_held = false; // guarded by m_mutex
    bool m_ended = false;
    bool m_reported = false;
};

// Holds the module's lock for a scope: std::lock_guard over the instance.
template <typename Module>
using HidapiGlobalGuard = std::lock_guard<HidapiProcessLock<Module>>;

} // namespace kvhidlock
