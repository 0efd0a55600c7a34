#pragma once
// The log of refused connections, bounded: each address's refusals are logged
// kLoggedPerWindow times per window (a minute), then counted, and the count
// goes out in one line when the window ends. Over all addresses at most
// kLinesPerWindow lines go out per window: past them every refusal is
// counted, and the window's end gives one line with the count of them all.
// At most kMaxAddresses addresses are told apart; refusals of further ones
// are counted together.
#include <QHash>
#include <QObject>
#include <QString>

class QTimer;

namespace kv_services {

class RefusalLog : public QObject
{
public:
    static constexpr int kLoggedPerWindow = 3;
    static constexpr int kLinesPerWindow = 20;
    static constexpr int kWindowMs = 60 * 1000;
    static constexpr int kMaxAddresses = 256;
    static_assert(kLinesPerWindow >= kLoggedPerWindow, "one address's lines fit the window's");

    explicit RefusalLog(QObject *parent = nullptr);
    ~RefusalLog() override;

    // One refusal of `address` (its text; empty: the peer was gone before its
    // connection was accepted) for the reason `why`.
    void refused(const QString &address, const QString &why);
    // The window's length, for later refusals (tests).
    void setWindow(int ms);

private:
    struct Count {
        int seen = 0;
        int logged = 0;
        QString why; // of the latest refusal
    };
    void flush();

    QTimer *m_window;
    QHash<QString, Count> m_counts;
    int m_lines = 0;     // lines given this window, refusals and count lines alike
    QString m_latest;    // the reason of the window's latest refusal
};

} // namespace kv_services
