#pragma once
// The open and save dialogs that ask the user for a file name.
#include <QString>

class QWidget;

namespace kv {

class FileDialog {
public:
    virtual ~FileDialog() = default;
    // Empty string when the user cancels.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) = 0;

    // The program's file dialogs: the INI files (macro and profile import and
    // export) and the program a key launches. Each opens in the folder of the
    // file last chosen through any of them, else the home folder. A name saved
    // without ".ini" gets it, as the filter offers only INI files.
    QString openIniFile(QWidget *parent, const QString &caption);
    QString saveIniFile(QWidget *parent, const QString &caption);
    QString openProgramFile(QWidget *parent, const QString &caption);
    QString startFolder() const;

private:
    QString lastFolder;
    QString remembered(const QString &path);
};

FileDialog &defaultFileDialog();   // the real one

} // namespace kv
