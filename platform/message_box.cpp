#include "platform/message_box.h"

#include <QMessageBox>

namespace kv {

void QtMessageBoxService::information(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

bool QtMessageBoxService::question(QWidget *parent, const QString &title, const QString &text)
{
    return QMessageBox::information(parent, title, text, QMessageBox::Ok | QMessageBox::Cancel) == QMessageBox::Ok;
}

} // namespace kv
