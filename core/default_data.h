#pragma once
// The default data of a new installation, laid down below the profile root by
// the program itself at start-up: for every device type with a profile folder
// its slot file (slot k bound to "PROFILE k", slot 1 active), its music colours
// and the six default profiles with their lighting, customised colours, first
// colour pattern, key-macro table and performance file where the type has
// them; the program-wide settings read at start-up; the macro library folder
// and the equaliser presets.
//
// Every start fills in what is absent, file by file (a start that was cut
// short is finished by the next): an existing file, a damaged one included,
// is never replaced; an absent file of a default profile folder reads as the
// default anyway, so filling it in changes nothing a user made. The keys of
// every file come from the profile store's writers; the files are laid down
// together (kv_ini::NewFiles), each written once. Scratch files of processes
// that have ended are removed first. A folder that cannot be created is logged
// with its path and its part is skipped; the rest goes on.
//
// Per device type the default profile "system/DEF PROFILE" (the template of
// New and Import) holds the same files as a fresh "PROFILE k".
#include "core/ini_file.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>

#include <memory>

class readini;
namespace kv_ini {
class NewFiles;
}

class DefaultData
{
public:
    struct Result {
        QStringList created;  // paths laid down, relative to the profile root
        QStringList failed;   // paths that could not be created or written
        int error = 0;        // errno of the last failure known (ENOSPC on a full disk)
    };

    // Lays down what is missing below the profile root (none while it is
    // unset: nothing is written, said once). Files that cannot be written
    // are said one line each in the log file and, together, in one warning
    // (unsaved_summary) that the terminal shows.
    static Result lay_down();

    // The same in two steps. plan() makes the missing folders and gathers the
    // keys of every missing file on this thread; the plan's lay_down writes
    // them, once, on any thread.
    class Plan;
    static std::unique_ptr<Plan> plan();
    // How many files could not be written, where and why, and what that means.
    static QString unsaved_summary(const Result &result);

private:
    DefaultData(readini &store, kv_ini::NewFiles &files) : store(store), files(files) {}

    void program_files();
    void device_files(int type);
    // The files of a fresh profile, as the writers give them for `profile`,
    // laid down in the folder `where`.
    void profile_folder(int type, const QString &profile, const QString &where);

    // Creates a missing folder; false (logged, noted as failed) when it cannot.
    bool make_folder(const QString &path);
    // Runs a writer for a missing file; an existing entry is left alone.
    template <typename Write>
    void write_missing(const QString &path, Write write);

    readini &store;
    kv_ini::NewFiles &files;
    Result result;
};

class DefaultData::Plan
{
public:
    ~Plan();
    Plan(const Plan &) = delete;
    Plan &operator=(const Plan &) = delete;

    // The files planned, by clean absolute path, with their keys.
    std::shared_ptr<const kv_ini::PendingFiles> files() const;
    DefaultData::Result lay_down();

private:
    friend class DefaultData;
    Plan();

    QElapsedTimer clock;
    std::unique_ptr<kv_ini::NewFiles> newFiles;
    DefaultData::Result result;
};
