#pragma once
// Only one copy of the program runs: the first copy holds the name, a second
// start asks the first to show its window and ends.
#include <QObject>
#include <QString>

#include "platform/window_message.h"

namespace kv {

// The request to show the window (wParam 1 shows, un-minimises and activates).
constexpr quint32 kShowWindowMessage = 0x8101;
// How long a second start waits for the running copy to answer its show request.
constexpr int kShowAnswerWaitMs = 10000;

class SingleInstance : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    // True when this process is now the one copy; false when another copy runs.
    virtual bool tryBecomeFirst() = 0;
    // Sends the show request (0x8101, wParam 1, lParam 1) to the running copy.
    virtual bool sendShowRequest() = 0;
    // Why the last tryBecomeFirst() could not hold the name ("" when unknown).
    virtual QString failureReason() const { return QString(); }

signals:
    // A later start asked the running copy to show itself.
    void show_requested(qint64 wParam);
};

// The Linux form: a local server named after the program ("KV Pellix Engine").
class LocalSingleInstance : public SingleInstance
{
    Q_OBJECT
public:
    explicit LocalSingleInstance(const QString &name = QStringLiteral("KV Pellix Engine"), QObject *parent = nullptr);

    bool tryBecomeFirst() override;
    bool sendShowRequest() override;
    QString failureReason() const override { return server.errorString(); }
    QString name() const { return serverName; }

private:
    QString serverName;
    WindowMessageServer server;
};

} // namespace kv
