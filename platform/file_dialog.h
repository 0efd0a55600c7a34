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
};

FileDialog &defaultFileDialog();   // the real one

} // namespace kv
