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
    flush();
}

void RefusalLog::setWindow(int ms)
{
    m_window->setInterval(ms);
}

void RefusalLog::refused(const QString &address, const QString &why)
{
    if (!m_window->isActive())
        m_window->start();
    QString key = address;
    if (!m_counts.contains(key) && m_counts.size() >= kMaxAddresses)
        key = QLatin1String(kOtherAddresses);
    Count &count = m_counts[key];
    ++count.seen;
    count.why = why;
    if (count.seen <= kLoggedPerWindow)
        qWarning().noquote() << "SocketHelper: refused" << shown(address) << "-" << why
                             << (count.seen == kLoggedPerWindow ? "(further refusals of it this minute are counted)"
                                                                : "");
}

void RefusalLog::flush()
{
    for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it) {
        if (it.value().seen > kLoggedPerWindow)
            qWarning().noquote() << "SocketHelper:" << it.value().seen - kLoggedPerWindow << "more refusals of"
                                 << shown(it.key()) << "in the last minute (latest:" << it.value().why + ")";
    }
    m_counts.clear();
}

} // namespace kv_services
