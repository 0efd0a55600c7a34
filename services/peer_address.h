#pragma once
// Which peers the phone-app server serves: this computer and the local network
// (private, link-local and unique-local ranges). An IPv4 address carried in
// IPv6 (::ffff:a.b.c.d) is judged as the IPv4 address.
#include <QHostAddress>

namespace kv_services {

enum class PeerClass {
    Loopback,  // this computer
    Local,     // the local network
    Outside,   // anything else: never served
};

PeerClass classify_peer(const QHostAddress &address);
const char *peer_class_name(PeerClass peer);

} // namespace kv_services
