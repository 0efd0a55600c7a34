#include "platform/file_dialog.h"

#include <QFileDialog>

namespace kv {

namespace {

class QtFileDialog : public FileDialog
{
public:
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir, const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, dir, filter);
    }
};

} // namespace

FileDialog &defaultFileDialog()
{
    static QtFileDialog dialog;
    return dialog;
}

} // namespace kv
