#pragma once
// The main window's keys and macros feature: the keyboards' KEY ASSIGNMENT
// pages, the mice's button-assignment pages, the macro page, the ports the
// switchboard drives the six key pages through, their device commands relayed
// to the lighting page and the devices' key presses and slot arrays handed
// back to them.
#include "app/lighting_page_port.h"
#include "app/window_parts.h"
#include "core/mouse_key_event.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>

#include <array>

class home_view;
class home_view_Calder;
class home_view_mouse_assign;
class home_view_trs;
class key_page_port;
class keyboard_assign_page;
class lighting_controller;
class macro_control_view;

class keys_controller : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMouseAssignPageCount = 3;

    // Makes the keyboards' pages, hidden.
    keys_controller(const window_parts &parts, QObject *parent);
    // After the lighting page: the macro page, the mice's pages and the six
    // ports, all wired.
    void finish(lighting_controller *lighting);

    // The KEY ASSIGNMENT page of keyboard type 1, 5 or 12 (null for another type).
    keyboard_assign_page *keyboard_assign_page_of(int type) const;
    // The button-assignment page of mouse type 6, 13 or 14 (null: none).
    home_view_mouse_assign *mouse_assign_page(int type) const;
    // The key-assignment page of a type's own (1, 5, 12, 6, 13, 14), or null.
    key_page_port *key_page(int type) const;
    macro_control_view *macro_page() const { return m_macro; }

    // What the switchboard asks of the key pages.
    // A sub-page of the top menu showed the type's own key page.
    void key_page_shown(int type, bool macroList);
    // Profile slot (0-based) of the type chosen; false: the type has no key page.
    bool slot_chosen(int type, int slot);
    // The type's profile was loaded: a keyboard's page reads its macros again.
    void profile_loaded(int type);
    // The profile column chose a profile of the type.
    void profile_chosen(int type);
    // The title bar's reset of a slot.
    void reset_slot(int slot);
    // A character edition's skin went on or off.
    void skin_changed(int which, bool on);
    // The settings page's language change; and the window's own.
    void retranslate();
    void language_changed();

    // A mouse reported its firmware (no update due: its page reads its profile).
    void mouse_firmware_reported(int type, bool updateDue);
    // The wireless mouse's page: whether the mouse is missing.
    void mouse_wireless_state(bool absent);

private:
    void make_keyboard_pages();
    void connect_keyboard_pages();
    void make_mouse_pages();
    void connect_mouse_pages();
    void make_ports();
    void connect_key_start_function(int type, int key);
    void light_cmd_trs_macro_array_function(int type, const QByteArray &report);
    void start_mouse_launch(int type, int code);

    window_parts m_parts;
    lighting_controller *m_lighting = nullptr;
    // Null once the window has deleted the page.
    QPointer<lighting_page_port> m_light;
    home_view *m_home = nullptr;
    home_view_trs *m_home_trs = nullptr;
    home_view_Calder *m_home_calder = nullptr;
    macro_control_view *m_macro = nullptr;
    std::array<home_view_mouse_assign *, kMouseAssignPageCount> m_mouse_assign{};
    std::array<key_page_port *, 6> m_key_pages{};
};
