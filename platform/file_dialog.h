#pragma once
// File choices the user makes in a dialog. Pages hold the interface; tests hand
// in an answer of their own.
#include <QString>

class QWidget;

namespace kv {

class FileDialogService
{
public:
    virtual ~FileDialogService() = default;
    // The chosen existing file's full path, empty when the user cancels.
    virtual QString getOpenFileName(QWidget *parent, const QString &title, const QString &folder,
                                    const QString &filter) = 0;
};

class QtFileDialogService : public FileDialogService
{
public:
    QString getOpenFileName(QWidget *parent, const QString &title, const QString &folder,
                            const QString &filter) override;
};

// The process-wide Qt dialogs, for pages that were given no service of their own.
FileDialogService &qt_file_dialog();

} // namespace kv
