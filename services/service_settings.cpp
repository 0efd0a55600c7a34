/*
 * Reads the service settings into one struct and judges addresses before they are used.
 * read_service_settings() only trims, splits and fills in one default, so the struct holds text
 * not yet checked. The checks are secure_service_url, https_url and download_url_allowed, which
 * all parse through parsed() and answer a refusal with an invalid QUrl or false.
 */
#include "services/service_settings.h"

#include "core/ini_file.h"
#include "core/readini.h"

#include <QDebug>
#include <QHostAddress>
#include <QRegularExpression>

namespace kv_services {

namespace {

QString setting(const QString &path, const char *key)
{
    return kv_ini::read_text(path, QStringLiteral("/Setting/") + QLatin1String(key)).trimmed();
}

QUrl parsed(const QString &text)
{
    // StrictMode refuses a malformed address, where the default mode would try to repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // A text without a scheme, such as host/login, is valid to QUrl but is a bare path, so the
    // host is tested as well.
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty())
        return QUrl();
    return url;
}

} // namespace

ServiceSettings read_service_settings()
{
    const QString path = readini::system_file_path(QLatin1String(kServicesFile));
    ServiceSettings s;
    s.update_server_base_url = setting(path, "update_server_base_url");
    s.alexa_login_url = setting(path, "alexa_login_url");
    s.alexa_signup_url = setting(path, "alexa_signup_url");
    s.alexa_vendor_url = setting(path, "alexa_vendor_url");
    s.connectivity_probe_url = setting(path, "connectivity_probe_url");
    s.mqtt_broker_address = setting(path, "mqtt_broker_address");
    // Blanks and commas both separate: "a, b c" gives three hosts. Skipping empty parts matters
    // for an unset key, which must give an empty list and not one empty name, since
    // download_url_allowed takes an empty list as no restriction.
    s.update_download_hosts = setting(path, "update_download_hosts")
                                  .split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    s.program_updater = setting(path, "program_updater");
    s.driver_updater = setting(path, "driver_updater");
    s.default_app_password = setting(path, "default_app_password");
    s.broadcast_library = setting(path, "broadcast_library");
    s.broadcast_app_id = setting(path, "broadcast_app_id");
    if (s.default_app_password.isEmpty())
        s.default_app_password = QStringLiteral("7315");
    return s;
}

bool is_loopback_host(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    // Only literal addresses parse here. Any other name gives a null address and is refused
    // without a lookup, even if it would resolve to this computer.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

QUrl secure_service_url(const QString &text, const char *what)
{
    // Unset is an ordinary state and gets a debug line; a refused address gets a warning.
    if (text.trimmed().isEmpty()) {
        qDebug() << what << "not set: nothing is sent";
        return QUrl();
    }
    const QUrl url = parsed(text);
    const QString scheme = url.scheme().toLower();
    // http passes for loopback because that traffic does not leave this computer.
    if (url.isValid() && (scheme == QLatin1String("https") || (scheme == QLatin1String("http") && is_loopback_host(url.host()))))
        return url;
    qWarning() << what << "is not an https address: nothing is sent";
    return QUrl();
}

QUrl https_url(const QString &text)
{
    const QUrl url = parsed(text);
    // Refuses without a log line, and gives http to loopback no exception.
    return url.isValid() && url.scheme().toLower() == QLatin1String("https") ? url : QUrl();
}

bool download_url_allowed(const QString &url, const QStringList &allowedHosts)
{
    const QUrl address = https_url(url);
    if (!address.isValid())
        return false;
    if (allowedHosts.isEmpty())
        return true;
    for (const QString &host : allowedHosts) {
        // The whole host name has to match: an entry b.c does not admit a.b.c. The port is not
        // compared.
        if (address.host().compare(host, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace kv_services
