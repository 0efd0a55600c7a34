#pragma once
// Message boxes the user must answer.
#include <QString>

class QWidget;

namespace kv {

class MessageBoxService
{
public:
    virtual ~MessageBoxService() = default;
    // Information icon and one OK button; returns once the box is closed.
    virtual void information(QWidget *parent, const QString &title, const QString &text) = 0;
    // Information icon with OK and Cancel; true only when OK closed the box.
    virtual bool question(QWidget *parent, const QString &title, const QString &text) = 0;
    // The information box, over `parent`, without waiting for it: the caller
    // goes on and the box closes itself when answered. The default waits.
    virtual void notice(QWidget *parent, const QString &title, const QString &text) { information(parent, title, text); }
};

class QtMessageBoxService : public MessageBoxService
{
public:
    void information(QWidget *parent, const QString &title, const QString &text) override;
    bool question(QWidget *parent, const QString &title, const QString &text) override;
    void notice(QWidget *parent, const QString &title, const QString &text) override;
};

} // namespace kv
