#pragma once
// The default data of a new installation, laid down below the profile root by
// the program itself at start-up: for every device type with a profile folder
// its slot file (slot k bound to "PROFILE k", slot 1 active), its music colours
// and the six default profiles with their lighting, customised colours, first
// colour pattern, key-macro table and performance file where the type has
// them; the program-wide settings read at start-up; the macro library folder
// and the equaliser presets.
//
// Only what is absent is written: an existing file or folder, a damaged one
// included, is never replaced, and an existing profile folder is left as it
// is. Every file goes through the profile store's writers. A folder that cannot
// be created is logged with its path and its part is skipped; the rest goes on.
#include <QString>
#include <QStringList>

class readini;

class DefaultData
{
public:
    struct Result {
        QStringList created;  // paths laid down, relative to the profile root
        QStringList failed;   // paths that could not be created or written
    };

    // Lays down what is missing below data_root.
    static Result lay_down();

private:
    explicit DefaultData(readini &store) : store(store) {}

    void program_files();
    void device_files(int type);
    void profile_folder(int type, const QString &profile);

    // Creates a missing folder; false (logged, noted as failed) when it cannot.
    bool make_folder(const QString &path);
    // Runs a writer for a missing file; an existing entry is left alone.
    template <typename Write>
    void write_missing(const QString &path, Write write);
    void note(bool ok, const QString &path);

    readini &store;
    Result result;
};
