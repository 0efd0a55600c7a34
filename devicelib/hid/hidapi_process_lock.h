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
// running makes it anew (one left behind by a crash is harmless: a later
// process with the same id reuses it). Where it can't be opened, the module
// falls back to its own mutex and says so once.
//
// Module is a tag type of the calling module, so that modules linked into one
// executable (as in tests) still hold instances of their own.
#pragma once

#include <fcntl.h>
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

// Where the lock file of this process lives: the user's runtime directory, else /tmp.
inline std::string hidapiLockFilePath()
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string dir = runtime && runtime[0] == '/' ? std::string(runtime) : std::string("/tmp");
    return dir + "/kv-hidapi-" + std::to_string(static_cast<long>(getpid())) + ".lock";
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
        static HidapiProcessLock *lock = new (storage) HidapiProcessLock(hidapiLockFilePath());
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
