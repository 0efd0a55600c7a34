/*
 * Fallback bodies for the ports' virtual calls. A key page that does not override a request ends
 * up in not_served, which logs its device type and the call's name and changes nothing.
 */
#include "app/page_ports.h"

#include <QDebug>

void key_page_port::not_served(const char *call) const
{
    qDebug().noquote() << QStringLiteral("key page of type %1: no %2").arg(m_type).arg(QLatin1String(call));
}

void key_page_port::change_fw_profile(int)
{
    not_served("change_fw_profile");
}

void key_page_port::change_profile()
{
    not_served("change_profile");
}

void key_page_port::read_fw_macro_and_set_array()
{
    not_served("read_fw_macro_and_set_array");
}

void key_page_port::re_set_macro_file()
{
    not_served("re_set_macro_file");
}

void key_page_port::set_fw_all_reset(int)
{
    not_served("set_fw_all_reset");
}

void key_page_port::setSkinView(bool)
{
    not_served("setSkinView");
}

void key_page_port::change_language()
{
    not_served("change_language");
}

// m_name is a bare pointer, so the string given to the constructor has to outlive the port, as a
// literal does.
void side_page_port::set_device(int type)
{
    qDebug().noquote() << QStringLiteral("%1 page: no device to show, %2 ignored").arg(QLatin1String(m_name)).arg(type);
}
