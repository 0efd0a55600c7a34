/*
 * Keeps refused connections from flooding the log. refused() counts each refusal under its address
 * and writes a line while the quotas last. The first refusal starts a single-shot timer, whose end
 * calls flush() to report what was only counted and to clear the counts for the next window.
 */
#include "services/refusal_log.h"

#include <QDebug>
#include <QTimer>

namespace kv_services {

namespace {

const char *const kOtherAddresses = "(further addresses)";

QString shown(const QString &address)
{
    return address.isEmpty() ? QStringLiteral("a peer gone before its connection was accepted") : address;
}

} // namespace

RefusalLog::RefusalLog(QObject *parent) : QObject(parent), m_window(new QTimer(this))
{
    m_window->setSingleShot(true);
    m_window->setInterval(kWindowMs);
    connect(m_window, &QTimer::timeout, this, &RefusalLog::flush);
}

RefusalLog::~RefusalLog()
{
    // Reports the counts of a window still running; with none, nothing is written.
    flush();
}

void RefusalLog::setWindow(int ms)
{
    m_window->setInterval(ms);
}

void RefusalLog::refused(const QString &address, const QString &why)
{
    // Later refusals do not restart the timer, so a steady stream of them cannot put off the
    // flush.
    if (!m_window->isActive())
        m_window->start();
    QString key = address;
    // An address already known keeps its own entry. New ones share one key once the table is full,
    // so it holds at most 257 entries.
    if (!m_counts.contains(key) && m_counts.size() >= kMaxAddresses)
        key = QLatin1String(kOtherAddresses);
    Count &count = m_counts[key];
    ++count.seen;
    count.why = why;
    m_latest = why;
    // The refusal is already in seen but not yet in logged, and flush() reports the difference:
    // five refusals of one address give three lines and "2 more".
    if (count.seen > kLoggedPerWindow || m_lines >= kLinesPerWindow)
        return;
    ++count.logged;
    ++m_lines;
    const char *note = "";
    // Tested first because it says more: after this line no address gets another one in this
    // window.
    if (m_lines == kLinesPerWindow)
        note = "(further refusals this minute are counted)";
    else if (count.seen == kLoggedPerWindow)
        note = "(further refusals of it this minute are counted)";
    qWarning().noquote() << "SocketHelper: refused" << shown(address) << "-" << why << note;
}

void RefusalLog::flush()
{
    // One line per address whose refusals were counted, while they fit the
    // window's lines; else one line for them all.
    int counted = 0;
    int addresses = 0;
    for (const Count &count : qAsConst(m_counts)) {
        if (count.seen > count.logged) {
            counted += count.seen - count.logged;
            ++addresses;
        }
    }
    // The extra one is the line the summary would take anyway. With 18 lines out, three addresses
    // make 21 and get a line each; a fourth makes 22, and one line covers them all.
    if (m_lines + addresses <= kLinesPerWindow + 1) {
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
            if (it.value().seen > it.value().logged)
                qWarning().noquote() << "SocketHelper:" << it.value().seen - it.value().logged << "more refusals of"
                                     << shown(it.key()) << "in the last minute (latest:" << it.value().why + ")";
        }
    } else {
        const QString of = m_counts.contains(QLatin1String(kOtherAddresses))
                               ? QStringLiteral("more than %1").arg(kMaxAddresses)
                               : QString::number(addresses);
        qWarning().noquote() << "SocketHelper:" << counted << "more refusals of" << of
                             << "addresses in the last minute (latest:" << m_latest + ")";
    }
    // m_latest may stay, as the next refusal overwrites it before it is read again.
    m_counts.clear();
    m_lines = 0;
}

} // namespace kv_services
