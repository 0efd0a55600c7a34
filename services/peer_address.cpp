/*
 * Sorts a peer's address into loopback, local network or outside by testing it against fixed
 * subnet lists. The address is first brought to one plain form, so that the same host gets the
 * same answer however its address arrived. Whatever matches no list, a null address included, ends
 * as Outside.
 */
#include "services/peer_address.h"

#include <utility>

namespace kv_services {

namespace {

bool in_any(const QHostAddress &address, std::initializer_list<std::pair<const char *, int>> subnets)
{
    for (const auto &subnet : subnets)
        if (address.isInSubnet(QHostAddress(QLatin1String(subnet.first)), subnet.second))
            return true;
    return false;
}

} // namespace

PeerClass classify_peer(const QHostAddress &given)
{
    QHostAddress address = given;
    // The scope names a network interface, as in fe80::1%eth0, and has no say in which range the
    // address lies.
    address.setScopeId(QString());
    bool mapped = false;
    const quint32 v4 = address.toIPv4Address(&mapped);
    if (mapped)
        address = QHostAddress(v4);
    if (address.protocol() == QAbstractSocket::IPv4Protocol) {
        if (in_any(address, {{"127.0.0.0", 8}}))
            return PeerClass::Loopback;
        if (in_any(address, {{"10.0.0.0", 8}, {"172.16.0.0", 12}, {"192.168.0.0", 16}, {"169.254.0.0", 16}}))
            return PeerClass::Local;
        return PeerClass::Outside;
    }
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        if (address == QHostAddress(QHostAddress::LocalHostIPv6))
            return PeerClass::Loopback;
        if (in_any(address, {{"fe80::", 10}, {"fc00::", 7}}))
            return PeerClass::Local;
    }
    return PeerClass::Outside;
}

const char *peer_class_name(PeerClass peer)
{
    switch (peer) {
    case PeerClass::Loopback:
        return "loopback";
    case PeerClass::Local:
        return "local network";
    case PeerClass::Outside:
        break;
    }
    return "outside the local network";
}

} // namespace kv_services
