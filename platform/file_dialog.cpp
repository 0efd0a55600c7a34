/*
 * Asks the user for a file name and remembers the folder of the last choice. The public calls take
 * their start folder from startFolder, run the virtual open or save dialog, and pass the result
 * through remembered, which updates that folder for the next call. QtFileDialog supplies the real
 * dialogs, both through ask. defaultFileDialog hands every caller the same object, so the folder
 * is shared by all of its users until the program ends.
 */
#include "platform/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace kv {

namespace {

// The dialogs' own colours: light text on the program's dark ground, whatever
// the style of the page that opens them (a page may set only the text colour
// and leave the dialog's lists and fields white).
const char *const kDialogStyle =
    "QFileDialog, QFileDialog QWidget { background-color: rgb(15, 15, 15); color: #e8e8e8; }"
    "QFileDialog QAbstractItemView { selection-background-color: #e0262b; selection-color: white; }"
    "QFileDialog QWidget:disabled { color: #777777; }";

// Blocks in the dialog's own event loop until the user closes it. Cancelling gives an empty
// string, which callers treat as "nothing chosen".
QString ask(QWidget *parent, const QString &caption, const QString &dir, const QString &filter, bool save)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets a save name a file that does not exist yet; ExistingFile makes an open insist
    // on one that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setStyleSheet(QLatin1String(kDialogStyle));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

class QtFileDialog : public FileDialog
{
public:
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return ask(parent, caption, dir, filter, false);
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return ask(parent, caption, dir, filter, true);
    }
};

} // namespace

QString FileDialog::startFolder() const
{
    return lastFolder.isEmpty() ? QDir::homePath() : lastFolder;
}

// Passes path through unchanged. An empty path, a cancelled dialog, leaves the old folder in
// place; "/a/b/c.ini" makes it "/a/b".
QString FileDialog::remembered(const QString &path)
{
    if (!path.isEmpty())
        lastFolder = QFileInfo(path).absolutePath();
    return path;
}

QString FileDialog::openIniFile(QWidget *parent, const QString &caption)
{
    return remembered(openFileName(parent, caption, startFolder(), QStringLiteral("Kv Files(*.ini)")));
}

QString FileDialog::saveIniFile(QWidget *parent, const QString &caption)
{
    QString path = saveFileName(parent, caption, startFolder(), QStringLiteral("Comma Separated Values (*.ini)"));
    // The test ignores case: "keys" becomes "keys.ini", while "KEYS.INI" stays as typed. A
    // cancelled, empty path must stay empty and not turn into ".ini".
    if (!path.isEmpty() && !path.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive))
        path += QStringLiteral(".ini");
    return remembered(path);
}

QString FileDialog::openProgramFile(QWidget *parent, const QString &caption)
{
    return remembered(openFileName(parent, caption, startFolder(), QString()));
}

FileDialog &defaultFileDialog()
{
    static QtFileDialog dialog;
    return dialog;
}

} // namespace kv
