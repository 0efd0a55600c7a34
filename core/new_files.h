#pragma once
// New INI files laid down together: the keys of every file are gathered
// first (through the store's own writers, see kv_ini::WriteCollector), then
// each file is written once under a scratch name beside its place, the file
// system is flushed once for all of them, each scratch is read back and
// compared with its text, and only then moved to its place, unless something
// is there by then. A first start thus costs a few flushes, not one per file.
#include "core/ini_file.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>
#include <optional>
#include <sys/types.h>

namespace kv_ini {

// The text Qt's settings give a new file that holds the entries, when every
// section and key name is plain (letters, digits, '_', '-', '.'; one section
// per key, not "General") and every text is printable ASCII without quotes,
// backslashes or a leading '@'. nullopt for anything else.
std::optional<QByteArray> new_file_text(const QVector<KeyText> &entries);

class NewFiles : public WriteCollector
{
public:
    // Collects the ordinary writes of this thread until lay_down or the end.
    NewFiles();
    ~NewFiles() override;
    NewFiles(const NewFiles &) = delete;
    NewFiles &operator=(const NewFiles &) = delete;

    // Ends the collecting on this thread (lay_down does, when it has not
    // ended): what is laid down is fixed, and lay_down may run on another
    // thread.
    void end_collecting();
    // The files collected, by clean absolute path, with their entries.
    std::shared_ptr<const PendingFiles> pending() const;

    // Paths collected below `from` are laid down below `to` instead; an empty
    // `from` ends the redirection.
    void redirect(const QString &from, const QString &to);
    void collect(const QString &path, const QVector<KeyText> &entries) override;

    struct Outcome {
        QStringList written; // absolute paths now in place
        QStringList failed;  // absolute paths not written (logged)
        int error = 0;       // errno of the last failure (0: none known)
    };
    // Ends the collecting and lays every collected file down that is still
    // absent; a file present by then is left as it is (in neither list).
    // Each move into place takes the writers' turn (kv_ini::write_turn).
    Outcome lay_down();

private:
    struct Planned {
        QString path;
        QVector<KeyText> entries;
        QByteArray text;
        QString scratch;
        dev_t device = 0;
    };
    bool write_scratch(Planned &file);
    void flush(QVector<Planned *> &files, Outcome &outcome);
    bool move_into_place(Planned &file, Outcome &outcome);

    QVector<Planned> planned;
    QHash<QString, int> index;
    QString from, to;
    WriteCollector *before = nullptr;
    bool collecting = true;
    int failedWith = 0;
};

} // namespace kv_ini
