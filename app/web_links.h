#pragma once
// The two web addresses the title bar can open: the maker's account web site
// (its customer-service page is "/ctGeneral.aspx" below it) and its home page.
// They are settings in data_root/system/web_links.ini, [Setting] account_site
// and home_page; nothing is opened while a setting is empty or is not an
// http or https address.
#include <QString>
#include <QUrl>

namespace kv_links {

inline const char *const kLinksFile = "web_links.ini";
inline const char *const kCustomerServicePath = "/ctGeneral.aspx";

struct WebLinks {
    QString account_site;
    QString home_page;
};

WebLinks read_web_links();

// The address to open, or an invalid QUrl when the text is no web address.
QUrl customer_service_url(const WebLinks &links);
QUrl home_page_url(const WebLinks &links);

} // namespace kv_links
