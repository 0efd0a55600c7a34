// The busy record: how one process holding the mouse library tells the others
// (of the same user and build) that a long operation runs. A file in the
// user's runtime folder, mode 0600, holding the owner's pid; a record whose pid
// is no longer alive counts as idle, so no process can block the others for
// ever. Announcements nest within a process: the record goes when the last one ends.
#pragma once

#include <mutex>
#include <string>

namespace kvmouse {

class BusyRecord {
public:
    // folder empty: $XDG_RUNTIME_DIR; with neither, only this process knows it is busy.
    BusyRecord(const std::string &monitorName, std::string folder = std::string());

    void announceBusy();
    void announceIdle();
    // true while another live process holds the record.
    bool otherProcessBusy() const;
    // Drops every announcement of this process.
    void clear();

    const std::string &path() const { return m_path; }

private:
    void writeRecord();
    void removeRecord();

    std::string m_path;
    mutable std::mutex m_mutex;
    int m_depth = 0;
};

} // namespace kvmouse
