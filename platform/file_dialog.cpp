#include "platform/file_dialog.h"

#include <QFileDialog>

namespace kv {

QString QtFileDialogService::getOpenFileName(QWidget *parent, const QString &title, const QString &folder,
                                             const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

FileDialogService &qt_file_dialog()
{
    static QtFileDialogService service;
    return service;
}

} // namespace kv
