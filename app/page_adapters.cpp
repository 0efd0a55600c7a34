/*
 * Forwards the switchboard's port calls to the actual pages, so the caller needs no knowledge of
 * the page classes. The mouse adapter also looks up the active profile in its session, under the
 * adapter's own type, at each call that needs it. Calls an adapter does not override keep the
 * port's behaviour. Pages are held as plain pointers and not deleted here, so they must outlive
 * the calls made through their adapter.
 */
#include "app/page_adapters.h"

#include "keys/assign/home_view_mouse_assign.h"
#include "keys/assign/keyboard_assign_page.h"

#include <QDebug>

keyboard_page_adapter::keyboard_page_adapter(int type, keyboard_assign_page *page, QObject *parent)
    : key_page_port(type, parent), m_page(page)
{
    connect(m_page, &keyboard_assign_page::home_view_sand_cmd, this, &key_page_port::home_view_sand_cmd);
}

QWidget *keyboard_page_adapter::widget()
{
    return m_page;
}

void keyboard_page_adapter::change_fw_profile(int slot)
{
    // The page takes the slot as a char, so a value beyond one byte would be cut: 256 would arrive
    // as 0.
    if (slot < 0 || slot > 0xFF) {
        qWarning() << "change_fw_profile() no such profile:" << type() << slot;
        return;
    }
    m_page->change_fw_profile(static_cast<char>(slot));
}

void keyboard_page_adapter::change_profile()
{
    m_page->change_profile();
}

void keyboard_page_adapter::read_fw_macro_and_set_array()
{
    m_page->read_fw_macro_and_set_array();
}

void keyboard_page_adapter::re_set_macro_file()
{
    m_page->re_set_macro_file();
}

void keyboard_page_adapter::set_fw_all_reset(int slot)
{
    m_page->set_fw_all_reset(slot);
}

void keyboard_page_adapter::setSkinView(bool on)
{
    m_page->setSkinView(on);
}

void keyboard_page_adapter::change_language()
{
    m_page->change_language();
}

mouse_page_adapter::mouse_page_adapter(int type, home_view_mouse_assign *page, const kv::Session &session,
                                       QObject *parent)
    : key_page_port(type, parent), m_page(page), m_session(session)
{
}

QWidget *mouse_page_adapter::widget()
{
    return m_page;
}

void mouse_page_adapter::change_fw_profile(int slot)
{
    m_page->set_profile_info(m_session.profile_number(type()), m_session.profile_name(type()));
    m_page->change_fw_profile(slot);
}

void mouse_page_adapter::change_profile()
{
    m_page->change_profile(m_session.profile_name(type()));
}

void mouse_page_adapter::re_set_macro_file()
{
    m_page->re_set_macro_file();
}

void mouse_page_adapter::setSkinView(bool on)
{
    m_page->setSkinView(on);
}

side_page_adapter::side_page_adapter(const char *name, QWidget *page, std::function<void(int)> show_device,
                                     QObject *parent)
    : side_page_port(name, parent), m_page(page), m_show_device(std::move(show_device))
{
}

void side_page_adapter::set_device(int type)
{
    // Calling an empty std::function throws, so a page without a callback falls back to the port's
    // own handling.
    if (m_show_device)
        m_show_device(type);
    else
        side_page_port::set_device(type);
}
