// Main window: the switchboard between its pages. Which pages show for a
// device, a sub-page of the top menu or the title bar's settings button; what
// a profile slot of the top menu and the profile column's changes reach; the
// title bar's reset; the headsets' software checks.
#include "app/quelmar.h"

#include "app/headset_software_check.h"
#include "app/lighting_page_port.h"
#include "app/main_control_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "app/main_usb_view.h"
#include "app/page_adapters.h"
#include "app/page_stack.h"
#include "app/page_visibility_table.h"
#include "app/sync_page_port.h"
#include "core/device_catalogue.h"
#include "core/device_traits.h"
#include "core/process_globals.h"
#include "core/readini.h"
#include "core/singleton_profiledata.h"
#include "keys/assign/home_view_mouse_assign.h"
#include "keys/assign/keyboard_assign_page.h"
#include "keys/assign/macro_control_view.h"
#include "services/main_fw_updata_view.h"
#include "services/main_setting_view.h"
#include "settings/battery/battery_control_view.h"
#include "settings/desk_control_view.h"
#include "settings/equalizer/equalizer_view.h"
#include "settings/mic/mic_view.h"
#include "settings/performance/performance_view.h"
#include "settings/speakers/speakers_view.h"

#include <QDebug>

#include <optional>

using page_visibility::Page;

namespace {

int current_type()
{
    return Singleton_ProfileData::getInstance()->getNowUseDeviceCount();
}

int skin_flag(kv_catalogue::Skin skin)
{
    return static_cast<int>(skin);
}

// The forwarder of each key page's device commands, in the order of kKeyPages.
using Forwarder = void (Quelmar::*)(unsigned char *);
constexpr std::array<Forwarder, page_visibility::kKeyPageCount> kKeyPageForwarders{{
    &Quelmar::connect_sand_cmd_function_trs,
    &Quelmar::connect_sand_cmd_function_trsgt,
    &Quelmar::connect_sand_cmd_function_CalderKeyboard,
    &Quelmar::connect_sand_cmd_function_trsmouse,
    &Quelmar::connect_sand_cmd_function_CalderMouse,
    &Quelmar::connect_sand_cmd_function_CalderMouse,
}};

struct SidePageRow {
    side_page which;
    const char *name;
    std::optional<Page> page;  // its place among the switched pages; the firmware page shows itself
};
constexpr std::array<SidePageRow, 4> kSidePages{{
    {side_page::Speaker, "speaker", Page::Speaker},
    {side_page::Microphone, "microphone", Page::Microphone},
    {side_page::Equaliser, "equaliser", Page::Equaliser},
    {side_page::Firmware, "firmware-update", std::nullopt},
}};

} // namespace

key_page_port *Quelmar::key_page(int type) const
{
    const page_visibility::KeyPageRow *row = page_visibility::key_page_of(type);
    return row ? m_key_pages[static_cast<size_t>(row->page)] : nullptr;
}

void Quelmar::init_switched_pages()
{
    for (const page_visibility::KeyPageRow &row : page_visibility::kKeyPages) {
        key_page_port *port = m_services.key_page ? m_services.key_page(row.owner, this) : nullptr;
        if (port) {
            if (QWidget *page = port->widget()) {
                page->setGeometry(230, 140, 960, 620);
                page->hide();
            }
        } else if (keyboard_assign_page *page = keyboard_assign_page_of(row.owner)) {
            port = new keyboard_page_adapter(row.owner, page, this);
        } else {
            port = new mouse_page_adapter(row.owner, mouse_assign_page(row.owner), this);
        }
        m_key_pages[static_cast<size_t>(row.page)] = port;
    }
    const std::array<QWidget *, kSidePages.size()> own{{m_speakers, m_mic, m_equalizer, m_fw}};
    for (size_t i = 0; i < kSidePages.size(); ++i) {
        const SidePageRow &row = kSidePages[i];
        side_page_port *port = m_services.side_page_maker ? m_services.side_page_maker(row.which, this) : nullptr;
        if (port) {
            if (QWidget *page = port->widget(); page && row.page) {
                page->setGeometry(230, 140, 940, 630);
                page->hide();
            }
        } else {
            std::function<void(int)> show_device;
            if (row.which == side_page::Speaker)
                show_device = [this](int type) { m_speakers->setDeviceView(type); };
            port = new side_page_adapter(row.name, own[i], std::move(show_device), this);
            if (row.which == side_page::Firmware)
                connect(m_fw, &main_fw_updata_view::main_fw_update_later, port, &side_page_port::main_fw_update_later);
        }
        m_side_pages[i] = port;
    }

    m_pages = std::make_unique<page_stack>();
    for (const page_visibility::KeyPageRow &row : page_visibility::kKeyPages)
        m_pages->set(row.page, m_key_pages[static_cast<size_t>(row.page)]->widget());
    for (size_t i = 0; i < kSidePages.size(); ++i)
        if (kSidePages[i].page)
            m_pages->set(*kSidePages[i].page, m_side_pages[i]->widget());
    m_pages->set(Page::Lighting, m_light ? m_light->widget() : nullptr);
    m_pages->set(Page::Macro, m_macro);
    m_pages->set(Page::Sync, m_sync ? m_sync->widget() : nullptr);
    m_pages->set(Page::Settings, m_setting);
    m_pages->set(Page::Performance, m_performance);
    m_pages->set(Page::Battery, m_battery);
    m_pages->set(Page::Desk, m_desk);
    m_pages->set(Page::ProfileColumn, m_profile);
}

void Quelmar::init_switched_page_connections()
{
    for (const page_visibility::KeyPageRow &row : page_visibility::kKeyPages) {
        const Forwarder forwarder = kKeyPageForwarders[static_cast<size_t>(row.page)];
        connect(m_key_pages[static_cast<size_t>(row.page)], &key_page_port::home_view_sand_cmd, this,
                [this, forwarder](unsigned char *command) { (this->*forwarder)(command); });
    }
    connect(side_port(side_page::Firmware), &side_page_port::main_fw_update_later, this,
            &Quelmar::main_fw_update_later_function);
    connect(m_menu, &main_menu::main_menu_sat_use_file_name, this, &Quelmar::main_menu_quel_change_use_file_neme);
    connect(m_profile, &main_left_profile::left_profile_profile_set, this, &Quelmar::left_profile_dle_profile_function);
    connect(m_control, &main_control_view::main_control_box_btn, this, &Quelmar::main_control_box_btn_finction);
    connect(m_control, &main_control_view::main_control_re_btn, this, &Quelmar::main_control_re_btn_finction);
    connect(m_setting, &main_setting_view::main_setting_language_change, this,
            &Quelmar::main_setting_language_change_function);
    connect(m_setting, &main_setting_view::main_setting_theme_change, this, &Quelmar::main_setting_theme_change_function);
    connect(m_setting, &main_setting_view::sendLoginSuccess, this, &Quelmar::main_setting_sendLoginSuccess_function);
}

void Quelmar::main_device_select_device_view_check_function(int type)
{
    qDebug() << "main_device_select_device_view_check_function()" << type;
    m_pages->hide(Page::Settings);
    m_pages->show(Page::ProfileColumn);
    if (m_light)
        m_light->select_effect_view(type);
    m_pages->hide(Page::Sync);
    m_menu->arrange_page_buttons();

    // 1..6; anything else stored reads as slot 1 (logged).
    const int slot = store->read_profile_slot(kv_catalogue::device_folder(type));
    m_menu->set_profile_view_disable_signal(slot - 1);
    m_profile->set_inster_left_profile_number(slot - 1);

    const page_visibility::DeviceChoice choice = page_visibility::device_choice(type);
    if (choice.stops)
        return;
    if (choice.headset) {
        switch (choice.headset->check) {
        case page_visibility::HeadsetCheck::None:
            break;
        case page_visibility::HeadsetCheck::WirraProDriver:
            check_WirraPro_drive();
            break;
        case page_visibility::HeadsetCheck::CalderSoundApp:
            check_CalderHeadSet_drive();
            break;
        }
    }
    m_pages->apply(choice.shown, choice.hidden);
    if (choice.headset)
        side_port(side_page::Speaker)->set_device(type);
    if (choice.performance) {
        // The performance page loads the mouse's active profile, with its skin.
        setPerformanceView();
        if (m_performance)
            m_performance->setSkinView(type, Singleton_ProfileData::getInstance()->getSkinFlag(
                                                 skin_flag(kv_catalogue::Skin::SorraMouse)) != 0);
    }
}

void Quelmar::main_menu_quel_change_view(int page)
{
    qDebug() << "main_menu_quel_change_view()" << page;
    m_pages->hide(Page::Settings);
    const int type = current_type();
    const page_visibility::SubPageChoice choice = page_visibility::sub_page_choice(page, type);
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
    key_page_port *keys = choice.row->currentKeyPage ? key_page(type) : nullptr;
    if (keys && choice.row->macroList)
        keys->re_set_macro_file();
    if (choice.row->batteryStart)
        emit Batery_update_start();
}

void Quelmar::main_menu_sat_loading_view_function()
{
    qDebug() << "main_menu_sat_loading_view_function()";
}

void Quelmar::main_menu_quel_change_use_file_neme(int n)
{
    qDebug() << "main_menu_quel_change_use_file_neme()" << n;
    if (n < 1 || n > main_menu::kSlotCount) {
        qWarning() << "main_menu_quel_change_use_file_neme() no such profile slot:" << n;
        return;
    }
    const int slot = n - 1;
    const int type = current_type();
    chosen_slot = slot;
    // The record holds the slot's number as the slot file does, counted from 1.
    Singleton_ProfileData::getInstance()->setProfileNumber(type, n);
    m_profile->set_profile_link_file_name(slot);
    if (key_page_port *keys = key_page(type)) {
        keys->change_fw_profile(slot);
        if (kv_catalogue::is_mouse_type(type))
            setPerformanceView();
    }
    m_profile->set_inster_left_profile_number(slot);
    init_do();
}

void Quelmar::init_do()
{
    qDebug() << "Quelmar_init_do()";
    trace(QStringLiteral("log_init_do"), QStringLiteral("log_init_log_init_do..."));
    const int type = current_type();
    key_page_port *keys = key_page(type);
    if (keys && !kv_catalogue::is_mouse_type(type))
        keys->read_fw_macro_and_set_array();
    if (m_light) {
        m_light->reload_profile_colors();
        m_light->read_light_apply_by_device(type, 1);
    }
    m_control->set_rmain_re_btn(false);
}

void Quelmar::left_profile_change_profile_function(const QString &name)
{
    qDebug() << "left_profile_change_profile_function()" << name;
    const int type = current_type();
    Singleton_ProfileData::getInstance()->setProfileName(type, name);
    const page_visibility::KeyPageRow *row = page_visibility::key_page_of(type);
    if (row && row->resendsOnProfileChoice)
        m_key_pages[static_cast<size_t>(row->page)]->change_profile();
}

void Quelmar::left_profile_dle_profile_function()
{
    qDebug() << "left_profile_dle_profile_function()";
    if (!m_light)
        return;
    m_light->reload_pattern();
    m_light->read_light_apply_by_device(current_type(), 0);
}

void Quelmar::main_control_box_btn_finction()
{
    qDebug() << "main_control_box_btn_finction()";
    QWidget *settings = m_pages->widget(Page::Settings);
    if (settings && !settings->isHidden()) {
        // The gear again: back to where the settings page was opened from.
        m_pages->hide(Page::Settings);
        if (device_page_shown) {
            main_device_select_device_view_check_function(current_type());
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
    key_page_port *tarsis = m_key_pages[static_cast<size_t>(Page::TarsisKeys)];
    for (int slot = 0; slot < main_left_profile::kSlots; ++slot) {
        m_profile->set_profile_link_file_name(slot);
        tarsis->set_fw_all_reset(slot);
        if (m_light)
            m_light->reset_customized_color();
    }
    m_profile->set_profile_link_file_name(0);
    if (m_light) {
        m_light->write_default_lighting();
        m_light->read_light_apply_by_device(current_type(), 0);
    }
}

void Quelmar::changeAllClassSkin(int which, bool on)
{
    qDebug() << "changeAllClassSkin()" << which << on;
    Singleton_ProfileData::getInstance()->setSkinFlag(which, on);
    // The key page of the model the edition belongs to wears its skin.
    for (const page_visibility::KeyPageRow &row : page_visibility::kKeyPages) {
        const kv_catalogue::DeviceTraits *traits = kv_catalogue::device_traits(row.owner);
        if (skin_flag(traits->skin) == which)
            m_key_pages[static_cast<size_t>(row.page)]->setSkinView(on);
    }
    if (which == skin_flag(kv_catalogue::Skin::SorraMouse) && m_performance)
        m_performance->setSkinView(current_type(), on);
}

void Quelmar::check_WirraPro_drive()
{
    if (headset_check::wirra_driver_installed(data_root)) {
        qDebug() << "check_WirraPro_drive(): driver installed";
        return;
    }
    qDebug() << "check_WirraPro_drive(): no" << headset_check::wirra_install_log(data_root);
    if (!m_driver_check && m_services.driver_check)
        m_driver_check = m_services.driver_check(this);
    if (!m_driver_check)
        m_driver_check = new wirra_driver_check(this);
    m_driver_check->start(store->read_language().toInt());
}

void Quelmar::check_CalderHeadSet_drive()
{
    if (m_driver)
        headset_check::check_calder_sound_app(*m_driver);
}
