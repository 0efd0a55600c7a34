#pragma once
// The address the address label shows the phone app: the last IPv4 address
// (not 127.0.0.1) that contains "192.168.", else the last other IPv4 address
// (not 127.0.0.1); "" when there is none.
#include <QHostAddress>
#include <QList>
#include <QString>

QString choose_ip_address(const QList<QHostAddress> &addresses);
