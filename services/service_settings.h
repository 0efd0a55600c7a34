#pragma once
// Addresses and programs of the outside services, settings of this
// installation in data_root/system/services.ini, section [Setting]. Every key
// is empty at first, and an empty or refused address means that the feature
// sends nothing.
#include <QString>
#include <QStringList>
#include <QUrl>

namespace kv_services {

inline const char *const kServicesFile = "services.ini";

struct ServiceSettings {
    QString update_server_base_url;   // the update service; "/download/getVersionV1" is added
    QString alexa_login_url;          // the voice-assistant login
    QString alexa_signup_url;         // its sign-up page
    QString alexa_vendor_url;         // the voice-assistant vendor's home page
    QString connectivity_probe_url;   // fetched beside each login; skipped while empty
    QString mqtt_broker_address;      // IPv4 address of the voice-assistant broker
    QStringList update_download_hosts; // hosts a download address may name; empty: any
    QString program_updater;          // absolute path of the program updater
    QString driver_updater;           // absolute path of the fan-controller driver updater
    QString default_app_password;     // the phone app's code until one is stored; "7315" when empty
    QString broadcast_library;        // absolute path of the other vendor's lighting-broadcast library
    QString broadcast_app_id;         // the id this program starts the broadcast library with (a GUID)
};

ServiceSettings read_service_settings();

// The address when it is https, or http to a loopback host; otherwise an
// invalid QUrl, and the refusal is logged with `what`.
QUrl secure_service_url(const QString &text, const char *what);

// An https address for the browser, or an invalid QUrl.
QUrl https_url(const QString &text);

bool is_loopback_host(const QString &host);

// The download address of an update reply when it is https and, with a
// non-empty host list, names one of the listed hosts.
bool download_url_allowed(const QString &url, const QStringList &allowedHosts);

} // namespace kv_services
