/*
 * Shows messages either in a modal box, which returns only after the person has answered, or as
 * one line on standard error for runs without a window.
 */
#include "updater/dialog/message_presenter.h"

#include <QMessageBox>

#include <cstdio>

void MessageBoxPresenter::show(QWidget *owner, const QString &text, const QString &caption, Icon icon)
{
    QMessageBox box(icon == Error ? QMessageBox::Critical
                    : icon == Information ? QMessageBox::Information
                                          : QMessageBox::NoIcon,
                    caption.isEmpty() ? QStringLiteral("FlashMate") : caption, text, QMessageBox::Ok, owner);
    box.exec();
}

MessageBoxPresenter *MessageBoxPresenter::instance()
{
    static MessageBoxPresenter p;
    return &p;
}

void writeToStandardError(const QString &text, const QString &caption)
{
    // Caption "Error" and text "Layout Error!" give "FlashMate: Error: Layout Error!"; an empty
    // caption drops out with its colon.
    const QByteArray line = (QStringLiteral("FlashMate: ") + (caption.isEmpty() ? QString() : caption + ": ") +
                             text.trimmed() + QLatin1Char('\n'))
                                .toUtf8();
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
}
