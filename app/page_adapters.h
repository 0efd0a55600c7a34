#pragma once
// The window's own pages behind the switchboard's ports: a keyboard's
// key-assignment page, a mouse's button-assignment page, and the speaker,
// microphone, equaliser and firmware-update pages.
#include "app/page_ports.h"
#include "core/session.h"

#include <functional>

class home_view_mouse_assign;
class keyboard_assign_page;

class keyboard_page_adapter : public key_page_port
{
    Q_OBJECT
public:
    // The page's device commands leave through the port's home_view_sand_cmd.
    keyboard_page_adapter(int type, keyboard_assign_page *page, QObject *parent);

    QWidget *widget() override;
    void change_fw_profile(int slot) override;
    void change_profile() override;
    void read_fw_macro_and_set_array() override;
    void re_set_macro_file() override;
    void set_fw_all_reset(int slot) override;
    void setSkinView(bool on) override;
    void change_language() override;

private:
    keyboard_assign_page *m_page;
};

class mouse_page_adapter : public key_page_port
{
    Q_OBJECT
public:
    mouse_page_adapter(int type, home_view_mouse_assign *page, const kv::Session &session, QObject *parent);

    QWidget *widget() override;
    // The page learns the session's active profile, then asks the mouse for
    // that on-board profile's table.
    void change_fw_profile(int slot) override;
    // The page takes the session's active profile name.
    void change_profile() override;
    void re_set_macro_file() override;
    void setSkinView(bool on) override;

private:
    home_view_mouse_assign *m_page;
    kv::Session m_session;
};

class side_page_adapter : public side_page_port
{
    Q_OBJECT
public:
    // `show_device` (may be empty) tells the page which device it serves.
    side_page_adapter(const char *name, QWidget *page, std::function<void(int)> show_device, QObject *parent);

    QWidget *widget() override { return m_page; }
    void set_device(int type) override;

private:
    QWidget *m_page;
    std::function<void(int)> m_show_device;
};
