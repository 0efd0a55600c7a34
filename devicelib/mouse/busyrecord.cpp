#include "devicelib/mouse/busyrecord.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace kvmouse {
namespace {

void reportStale(const std::string &path, const char *what)
{
    static std::mutex lock;
    static std::set<std::string> reported;
    std::lock_guard<std::mutex> guard(lock);
    if (reported.insert(path).second)
        std::fprintf(stderr, "BusyRecord: %s is %s - taken as no record\n", path.c_str(), what);
}

bool alive(pid_t pid)
{
    if (pid <= 0)
        return false;
    return kill(pid, 0) == 0 || errno == EPERM;
}

// The pid in the record; 0 for none. Only a regular file is read: opening a
// FIFO would wait for a writer for ever, so the open never waits and what it
// opened is checked before the read. Anything else is stale, and said so once
// per path.
pid_t readOwner(const std::string &path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ELOOP)
            reportStale(path, "a symbolic link");
        return 0;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        reportStale(path, "not a regular file");
        return 0;
    }
    char text[32] = {};
    const ssize_t n = read(fd, text, sizeof text - 1);
    close(fd);
    if (n <= 0)
        return 0;
    return static_cast<pid_t>(std::strtol(text, nullptr, 10));
}

} // namespace

BusyRecord::BusyRecord(const std::string &monitorName, std::string folder)
{
    if (folder.empty()) {
        const char *runtime = std::getenv("XDG_RUNTIME_DIR");
        folder = runtime ? runtime : "";
    }
    if (!folder.empty())
        m_path = folder + "/kv-" + monitorName + ".busy";
}

void BusyRecord::writeRecord()
{
    if (m_path.empty())
        return;
    // Written beside the record and renamed over it, so a reader never sees half a pid.
    // Made anew, so that nothing planted under that name (a FIFO) is opened.
    const std::string temporary = m_path + "." + std::to_string(getpid());
    unlink(temporary.c_str());
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    const std::string text = std::to_string(getpid()) + "\n";
    const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    fchmod(fd, 0600);
    close(fd);
    if (!written || rename(temporary.c_str(), m_path.c_str()) != 0)
        unlink(temporary.c_str());
}

void BusyRecord::removeRecord()
{
    if (m_path.empty())
        return;
    if (readOwner(m_path) == getpid())
        unlink(m_path.c_str());
}

void BusyRecord::announceBusy()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_depth++ == 0 || readOwner(m_path) != getpid())
        writeRecord();
}

void BusyRecord::announceIdle()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_depth > 0 && --m_depth == 0)
        removeRecord();
}

void BusyRecord::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_depth > 0)
        removeRecord();
    m_depth = 0;
}

bool BusyRecord::otherProcessBusy() const
{
    if (m_path.empty())
        return false;
    const pid_t owner = readOwner(m_path);
    return owner != 0 && owner != getpid() && alive(owner);
}

} // namespace kvmouse
