// Main window: the switchboard between the features' pages. Which pages show
// for a device, a sub-page of the top menu or the title bar's settings button;
// what a profile slot of the top menu and the profile column's changes reach;
// the title bar's reset; the end of the start-up's firmware check.
#include "app/quelmar.h"

#include "app/audio_controller.h"
#include "app/device_connections.h"
#include "app/device_settings_controller.h"
#include "app/firmware_controller.h"
#include "app/keys_controller.h"
#include "app/lighting_controller.h"
#include "app/main_control_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "app/main_usb_view.h"
#include "app/page_stack.h"
#include "app/page_visibility_table.h"
#include "app/remote_controller.h"
#include "app/sync_page_port.h"
#include "core/device_catalogue.h"
#include "core/readini.h"

#include <QDebug>

using page_visibility::Page;

// The profile column, the lighting view, the menu and the slot are set for every type. Only then
// can the choice stop, so a type that stops still has its slot shown but gets no change of device
// pages.
void Quelmar::main_device_select_device_view_check_function(int type)
{
    qDebug() << "main_device_select_device_view_check_function()" << type;
    m_pages->hide(Page::Settings);
    m_pages->show(Page::ProfileColumn);
    if (lighting_page_port *light = m_lighting->port())
        light->select_effect_view(type);
    m_pages->hide(Page::Sync);
    m_menu->arrange_page_buttons();

    // 1..6; anything else stored reads as slot 1 (logged).
    const int slot = store->read_profile_slot(kv_catalogue::device_folder(type));
    // The store counts slots from 1, the menu and the profile column from 0: a stored slot 3 is
    // index 2 for both.
    m_menu->set_profile_view_disable_signal(slot - 1);
    m_profile->set_inster_left_profile_number(slot - 1);

    const page_visibility::DeviceChoice choice = page_visibility::device_choice(type);
    if (choice.stops)
        return;
    // The audio controller is called on both sides of the switch. Its second call and the device
    // settings' call come after apply, when the chosen pages are already up.
    m_audio->before_device_pages(choice);
    m_pages->apply(choice.shown, choice.hidden);
    m_audio->device_pages_shown(type, choice);
    m_device_settings->device_pages_shown(type, choice);
}

// The settings page is closed before the choice is looked at, so a page number that does nothing
// else still closes it.
void Quelmar::main_menu_quel_change_view(int page)
{
    qDebug() << "main_menu_quel_change_view()" << page;
    m_pages->hide(Page::Settings);
    const int type = m_session.shown_type();
    const page_visibility::SubPageChoice choice = page_visibility::sub_page_choice(page, type);
    // The row is read below without a null test, so a choice that acts must carry one.
    if (!choice.acts)
        return;
    if (!m_pages->built(choice.shown)) {
        // A window without that page (no lighting page handed in) leaves the
        // one shown in place.
        qDebug() << "main_menu_quel_change_view() page" << page << "has no widget";
        return;
    }
    m_pages->apply(choice.shown, choice.hidden);
    if (choice.row->focus)
        m_pages->focus(choice.shown);
    if (choice.row->currentKeyPage)
        m_keys->key_page_shown(type, choice.row->macroList);
    m_device_settings->sub_page_shown(*choice.row);
}

void Quelmar::main_menu_quel_change_use_file_neme(int n)
{
    qDebug() << "main_menu_quel_change_use_file_neme()" << n;
    // Checked before anything is stored: a number outside the range leaves the session, the
    // profile column and chosen_slot as they were.
    if (n < 1 || n > main_menu::kSlotCount) {
        qWarning() << "main_menu_quel_change_use_file_neme() no such profile slot:" << n;
        return;
    }
    const int slot = n - 1;
    const int type = m_session.shown_type();
    // Two counts are in use from here on. For n = 3, chosen_slot and the calls that take a slot
    // get 2, while the session gets 3.
    chosen_slot = slot;
    // The session holds the slot's number as the slot file does, counted from 1.
    m_session.set_profile_number(type, n);
    m_profile->set_profile_link_file_name(slot);
    // slot_chosen has to stay on the left of the &&: it must run for every type, and after the
    // mouse test it would be skipped for the other devices.
    if (m_keys->slot_chosen(type, slot) && kv_catalogue::is_mouse_type(type))
        m_device_settings->setPerformanceView();
    m_profile->set_inster_left_profile_number(slot);
    // Comes last, because the reload reads the shown type's profile and needs the session, the
    // file link and the keys to be on the new slot.
    init_do();
}

void Quelmar::init_do()
{
    qDebug() << "Quelmar_init_do()";
    trace(QStringLiteral("log_init_do"), QStringLiteral("log_init_log_init_do..."));
    const int type = m_session.shown_type();
    m_keys->profile_loaded(type);
    if (lighting_page_port *light = m_lighting->port()) {
        // The colours are read again before the lighting is applied, or the device would be lit
        // from those of the slot just left.
        light->reload_profile_colors();
        light->read_light_apply_by_device(type, 1);
    }
    m_control->set_rmain_re_btn(false);
}

void Quelmar::left_profile_change_profile_function(const QString &name)
{
    qDebug() << "left_profile_change_profile_function()" << name;
    const int type = m_session.shown_type();
    // profile_chosen is given the type but not the name, so the new name goes into the session
    // first.
    m_session.set_profile_name(type, name);
    m_keys->profile_chosen(type);
}

void Quelmar::left_profile_dle_profile_function()
{
    qDebug() << "left_profile_dle_profile_function()";
    lighting_page_port *light = m_lighting->port();
    if (!light)
        return;
    light->reload_pattern();
    light->read_light_apply_by_device(m_session.shown_type(), 0);
}

void Quelmar::main_control_box_btn_finction()
{
    qDebug() << "main_control_box_btn_finction()";
    QWidget *settings = m_pages->widget(Page::Settings);
    // isHidden tells whether the page itself was hidden, whatever the state of the window around
    // it; isVisible would also be false while the window is hidden.
    if (settings && !settings->isHidden()) {
        // The gear again: back to where the settings page was opened from.
        m_pages->hide(Page::Settings);
        // Going back runs the whole device choice again, so the slot is read afresh instead of
        // being remembered from before the settings page.
        if (m_devices->is_device_page_shown()) {
            main_device_select_device_view_check_function(m_session.shown_type());
        } else {
            show_no_device_page();
        }
        return;
    }
    m_pages->apply(page_visibility::kSettingsShown, page_visibility::kSettingsHides);
    // The no-device page's message would show through the settings page.
    m_usb_view->hide();
    m_menu->main_menu_set_all_close();
}

void Quelmar::main_control_re_btn_finction()
{
    qDebug() << "main_control_re_btn_finction()";
    lighting_page_port *light = m_lighting->port();
    for (int slot = 0; slot < main_left_profile::kSlots; ++slot) {
        // reset_customized_color takes no slot, so the file link is moved to each slot before that
        // slot is reset.
        m_profile->set_profile_link_file_name(slot);
        m_keys->reset_slot(slot);
        if (light)
            light->reset_customized_color();
    }
    // The loop leaves the link on the last slot. It goes back to the first before the default
    // lighting is written and applied.
    m_profile->set_profile_link_file_name(0);
    if (light) {
        light->write_default_lighting();
        light->read_light_apply_by_device(m_session.shown_type(), 0);
    }
}

void Quelmar::changeAllClassSkin(int which, bool on)
{
    qDebug() << "changeAllClassSkin()" << which << on;
    // The session takes the flag first, so that both controllers find the new value there when
    // they are told.
    m_session.set_skin(which, on);
    m_keys->skin_changed(which, on);
    m_device_settings->skin_changed(which, on);
}

void Quelmar::show_no_device_page()
{
    m_menu->hide();
    m_usb_view->show();
    m_usb_view->raise();
}

void Quelmar::firmware_check_finished(bool updateNeeded)
{
    // With an update needed the device pages stay hidden and the effect view is not chosen.
    // Otherwise that choice is the last step, after the menu, column and lighting page are back.
    if (updateNeeded) {
        qDebug() << "check_fw_update_finish()";
        m_profile->hide();
        m_menu->hide();
        m_lighting->set_page_visible(false);
        return;
    }
    qDebug() << "Quelmar not_need_fw_update()";
    m_usb_view->hide();
    m_menu->show();
    m_profile->show();
    m_lighting->set_page_visible(true);
    m_devices->auto_change_effect_view();
}
