/*
 * Picks one address in a single pass in which later matches overwrite earlier ones.
 */
#include "app/ip_address_choice.h"

QString choose_ip_address(const QList<QHostAddress> &addresses)
{
    QString preferred;
    QString other;
    for (const QHostAddress &address : addresses) {
        if (address.protocol() != QAbstractSocket::IPv4Protocol || address == QHostAddress(QHostAddress::LocalHost))
            continue;
        const QString text = address.toString();
        if (text.contains(QLatin1String("192.168.")))
            preferred = text;
        other = text;
    }
    return preferred.isEmpty() ? other : preferred;
}
