/*
 * Reads the link settings as raw text and turns each into an address only when asked.
 * read_web_links() checks nothing; the address functions pass the text through web_url(), which
 * answers an invalid QUrl for unusable text, and open_link() turns that into a log line and false.
 */
#include "services/web_links.h"

#include "core/ini_file.h"
#include "core/readini.h"

#include <QDebug>
#include <QDesktopServices>

namespace kv_links {

namespace {

QUrl web_url(const QString &text)
{
    // Strict parsing refuses malformed text instead of repairing it. A bare host name without a
    // scheme parses as a path, so its host is empty and it is refused too.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QUrl();
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return QUrl();
    return url;
}

} // namespace

WebLinks read_web_links()
{
    const QString path = readini::system_file_path(QLatin1String(kLinksFile));
    WebLinks links;
    links.account_site = kv_ini::read_text(path, QStringLiteral("/Setting/account_site"));
    links.home_page = kv_ini::read_text(path, QStringLiteral("/Setting/home_page"));
    links.web_site = kv_ini::read_text(path, QStringLiteral("/Setting/web_site"));
    links.social_page = kv_ini::read_text(path, QStringLiteral("/Setting/social_page"));
    links.sound_app_store = kv_ini::read_text(path, QStringLiteral("/Setting/sound_app_store"));
    return links;
}

QUrl customer_service_url(const WebLinks &links)
{
    QUrl site = web_url(links.account_site);
    if (!site.isValid())
        return QUrl();
    QString path = site.path();
    // The appended constant starts with a slash, so trailing ones go first: "/shop//" becomes
    // "/shop" and then "/shop/ctGeneral.aspx", and a lone "/" becomes empty.
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    site.setPath(path + QLatin1String(kCustomerServicePath));
    return site;
}

QUrl home_page_url(const WebLinks &links)
{
    return web_url(links.home_page);
}

QUrl web_site_url(const WebLinks &links)
{
    return web_url(links.web_site);
}

QUrl social_page_url(const WebLinks &links)
{
    return web_url(links.social_page);
}

QUrl sound_app_store_url(const WebLinks &links)
{
    return web_url(links.sound_app_store);
}

bool open_link(const QUrl &url, const char *what)
{
    if (!url.isValid()) {
        qWarning() << what << "no web address is set";
        return false;
    }
    // True means only that the desktop took the request, not that the page loaded.
    if (!QDesktopServices::openUrl(url)) {
        qWarning() << what << "could not open" << url.toString();
        return false;
    }
    return true;
}

} // namespace kv_links
