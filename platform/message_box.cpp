/*
 * Puts up modal Qt message boxes; two calls wait for the answer, while the third shows a
 * heap-allocated box and returns at once.
 */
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

void QtMessageBoxService::notice(QWidget *parent, const QString &title, const QString &text)
{
    auto *box = new QMessageBox(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    // Closing deletes the box, so no pointer to it may be kept.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::ApplicationModal);
    box->show();
}

} // namespace kv
