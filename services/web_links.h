#pragma once
// The web addresses the program can open: for the title bar the maker's
// account web site (its customer-service page is "/ctGeneral.aspx" below it)
// and its home page, for the settings page the maker's web site and its page
// on a social network, for the Calder headset the store page of its sound app.
// They are settings in data_root/system/web_links.ini, [Setting]
// account_site, home_page, web_site, social_page and sound_app_store; nothing is
// opened while a setting is empty or is not an http or https address.
#include <QString>
#include <QUrl>

namespace kv_links {

inline const char *const kLinksFile = "web_links.ini";
inline const char *const kCustomerServicePath = "/ctGeneral.aspx";

struct WebLinks {
    QString account_site;
    QString home_page;
    QString web_site;
    QString social_page;
    QString sound_app_store;
};

WebLinks read_web_links();

// The address to open, or an invalid QUrl when the text is no web address.
QUrl customer_service_url(const WebLinks &links);
QUrl home_page_url(const WebLinks &links);
QUrl web_site_url(const WebLinks &links);
QUrl social_page_url(const WebLinks &links);
QUrl sound_app_store_url(const WebLinks &links);

// Opens the address with the desktop's handler; an invalid one is only
// logged under `what`. False when nothing was opened.
bool open_link(const QUrl &url, const char *what);

} // namespace kv_links
