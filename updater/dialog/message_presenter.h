// How the updater shows a message: a message box for a person, standard error
// when nobody looks (silent mode), a recorder in tests.
#pragma once

#include <QString>

class QWidget;

class MessagePresenter
{
public:
    enum Icon { NoIcon, Information, Error };
    virtual ~MessagePresenter() = default;
    // Blocks until the person has answered. An empty caption is the program's name.
    virtual void show(QWidget *owner, const QString &text, const QString &caption, Icon icon) = 0;
};

class MessageBoxPresenter : public MessagePresenter
{
public:
    void show(QWidget *owner, const QString &text, const QString &caption, Icon icon) override;
    static MessageBoxPresenter *instance();
};

// Writes "FlashMate: <caption>: <text>" to standard error.
void writeToStandardError(const QString &text, const QString &caption);
