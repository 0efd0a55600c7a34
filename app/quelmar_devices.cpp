// Main window: devices arriving and leaving, their hand-over to the pages, the
// choice of the page shown and the start-up check of the firmware versions.
#include "app/quelmar.h"
#include "keys/assign/home_view_keyboards.h"

#include "app/arrival_queue.h"
#include "app/device_arrival_table.h"
#include "app/firmware_report_wait.h"
#include "app/lighting_page_port.h"
#include "app/main_control_view.h"
#include "app/main_left_profile.h"
#include "app/main_menu.h"
#include "app/main_usb_view.h"
#include "app/sync_page_port.h"
#include "core/device_catalogue.h"
#include "core/device_models.h"
#include "core/device_traits.h"
#include "core/process_globals.h"
#include "core/readini.h"
#include "core/singleton_profiledata.h"
#include "platform/log_sink.h"
#include "platform/usb_interface_paths.h"
#include "transport/sand_cmd.h"
#include "transport/usb_drive.h"
#include "transport/usb_process_state.h"

#include <QDebug>

namespace {

const QString kEqualsLine = QString(98, QLatin1Char('='));

QString device_name(int type)
{
    return kv_catalogue::is_device_type(type) ? QLatin1String(kv_catalogue::kDevices[type].name) : QString();
}

QString place(kv::UsbLocation at)
{
    return QStringLiteral("bus %1 device %2").arg(at.busNumber).arg(at.address);
}

} // namespace

void Quelmar::device_interface_arrived(const QString &path)
{
    qDebug() << "Event DEVICECHANGE Happend" << Qt::hex << 0x8000 << path;
    const int code = checkUSBPID(path);
    if (code < 0)
        return;
    arrival_action(code, kv::usbLocationOfInterfacePath(path));
}

void Quelmar::device_interface_removed(const QString &path)
{
    qDebug() << "Event DEVICECHANGE Happend" << Qt::hex << 0x8004 << path;
    const int code = checkUSBPID(path);
    if (code < 0)
        return;
    if (!left_device_is_driven(code, path))
        return;
    if (code == arrival::kZ7Keyboard) {
        // The Tarsis keyboard shares this interface: when it leaves, the other
        // devices may still be there, so the ordinary page choice decides.
        auto_change_effect_view();
        m_control->set_rmain_re_btn(true);
        return;
    }
    if (code == arrival::kSyncOnly) {
        qDebug() << "sync page refresh";
        if (m_sync)
            m_sync->refresh();
        return;
    }
    if (code >= 0x51 && code <= 0x71)
        release_device_view(code);
}

bool Quelmar::left_device_is_driven(int code, const QString &path) const
{
    // Two devices of one type have the same ids: only the one that was opened
    // releases the type when it leaves.
    const int type = arrival::opened_type_of(code);
    if (!valid(type) || !driven_at[type].isValid())
        return true;
    const kv::UsbLocation at = kv::usbLocationOfInterfacePath(path);
    if (!at.isValid() || at == driven_at[type])
        return true;
    qInfo().noquote() << QStringLiteral("device_interface_removed(): an idle %1 left at %2; the one in use at %3 stays")
                             .arg(device_name(type), place(at), place(driven_at[type]));
    return false;
}

void Quelmar::choose_page_unless_shown()
{
    // What a device page being shown means is decided when the work runs, as
    // the earlier arrivals of the same device may have shown one meanwhile.
    if (!device_page_shown)
        auto_change_effect_view();
}

int Quelmar::pending_arrivals() const
{
    return arrivals ? arrivals->pending() : 0;
}

void Quelmar::post_open(int type, kv::UsbLocation at)
{
    arrivals->post(m_services.arrival_wait_ms, [this, type, at] {
        open_type(type, at);
        choose_page_unless_shown();
    });
}

void Quelmar::arrival_action(int code, kv::UsbLocation at)
{
    const arrival::ArrivalRule *rule = arrival::arrival_rule(code);
    if (!rule)
        return;
    const int wait = m_services.arrival_wait_ms;
    // Each arrival runs in turn, after its wait.
    auto then_choose = [this] { choose_page_unless_shown(); };
    switch (rule->action) {
    case arrival::Action::None:
        break;
    case arrival::Action::RefreshSync:
        // After the arrival wait, as for the other devices: the HID node the
        // scan looks for comes a moment after the USB device.
        arrivals->post(wait, [this, then_choose] {
            qDebug() << "sync page refresh";
            if (m_sync)
                m_sync->refresh();
            then_choose();
        });
        break;
    case arrival::Action::FullScanUnlessShown:
        arrivals->post(wait, [this, then_choose] {
            if (device_page_shown)
                return;
            m_sand_cmd->set_usb_init();
            then_choose();
        });
        break;
    case arrival::Action::BootLoaderUnlessShown:
        arrivals->post(wait, [this, then_choose] {
            if (device_page_shown)
                return;
            return_usb_drive_fw_is_death_function();
            then_choose();
        });
        break;
    case arrival::Action::OpenType:
        post_open(rule->type, at);
        break;
    case arrival::Action::WirelessReceiver:
        arrivals->post(0, [this, at, then_choose, type = rule->type] {
            if (!usb_state::cable_flag()) {
                wireless_pending = true;
                mouse_assign_wireless_state(false);
                open_type(type, at);
            }
            then_choose();
        });
        break;
    case arrival::Action::WirelessCable:
        // The cable is a second device of the receiver's type.
        arrivals->post(0, [this, at, then_choose, type = rule->type] {
            if (!usb_state::cable_flag()) {
                if (usb_state::receiver_flag()) {
                    usb_state::set_cable_flag(true);
                    mouse_assign_wireless_state(true);
                    if (m_light)
                        m_light->usb_dev_handle(kv_catalogue::fold_device_type(type), nullptr);
                } else {
                    open_type(type, at);
                }
            }
            then_choose();
        });
        break;
    }
}

void Quelmar::open_type(int type, kv::UsbLocation at)
{
    qDebug() << "open device type" << type << (at.isValid() ? place(at) : QString());
    m_sand_cmd->add_usb_init_type(type, at);
}

void Quelmar::open_other_of(int type, kv::UsbLocation gone)
{
    const USB_drive::PresentDevice other = m_sand_cmd->usb_drive()->other_device_of(type, gone);
    if (other.type < 0)
        return;
    qInfo().noquote() << QStringLiteral("release_device_view(): another %1 is still present at %2; it is opened as if "
                                        "it had just arrived")
                             .arg(device_name(type), place(other.at));
    post_open(other.type, other.at);
}

void Quelmar::release_device_view(int code)
{
    qDebug() << "release_device_view()" << Qt::hex << code;
    const int type = arrival::removal_type(code);
    if (type < 0)
        return;
    if (code == arrival::kWirelessReceiver || code == arrival::kWirelessCable)
        mouse_assign_wireless_state(false);
    if (code == arrival::kWirelessReceiver) {
        usb_state::set_receiver_flag(false);
        if (usb_state::cable_flag())
            return;
    }
    if (code == arrival::kWirelessCable) {
        usb_state::set_cable_flag(false);
        if (usb_state::receiver_flag()) {
            if (m_light)
                m_light->usb_dev_handle(14, nullptr);
            return;
        }
    }

    const kv::UsbLocation gone = driven_at[type];
    connected[type] = false;
    driven_at[type] = {};
    fw_wait->stop(type);
    m_menu->dle_device_to_list(type);
    bool dropped = !m_light;
    if (m_light) {
        m_light->light_control_cmd_light_device_timer_stop(type);
        if (code == arrival::kCharacterMouse)
            m_light->light_control_set_sorra_mouse_mode_flag(false);
        if (code == arrival::kCharacterKeyboard)
            m_light->light_control_set_sorra_keyboard_mode_flag(false);
        dropped = m_light->drop_usb_dev_handle(type);
    }
    // Once nothing uses the handle any more, the interface goes back and the
    // handle is closed.
    if (dropped)
        m_sand_cmd->release_usb_type(type);
    if (code == arrival::kCharacterMouse)
        sorra_mouse = false;
    if (code == arrival::kCharacterKeyboard)
        sorra_keyboard = false;

    if (type == Singleton_ProfileData::getInstance()->getNowUseDeviceCount())
        auto_change_effect_view();
    if (code == arrival::kCharacterMouse)
        changeAllClassSkin(2, false);
    if (code == arrival::kCharacterKeyboard)
        changeAllClassSkin(1, false);
    open_other_of(type, gone);
}

void Quelmar::return_usb_dev_handle_function(int type, libusb_device_handle *handle)
{
    qDebug() << "return_usb_dev_handle_function() device_type : " << type;
    if (!valid(type))
        return;
    // Where the USB manager opened it; the type folding below keeps it.
    const kv::UsbLocation at = m_sand_cmd->usb_drive()->driven_location(type);
    // The character editions arrive as types of their own and are shown as
    // the model they are an edition of, with its skin on.
    const int shown = kv_catalogue::fold_device_type(type);
    const kv_catalogue::DeviceTraits *traits = kv_catalogue::device_traits(shown);
    const kv_catalogue::Skin skin = traits ? traits->skin : kv_catalogue::Skin::None;
    if (skin != kv_catalogue::Skin::None) {
        if (connected[shown])
            return;
        const bool edition = type != shown;
        if (skin == kv_catalogue::Skin::SorraMouse && m_light)
            m_light->set_trs_mouse_skin(edition);
        if (edition && skin == kv_catalogue::Skin::SorraKeyboard) {
            sorra_keyboard = true;
            qDebug() << "sorra keyboard connected";
            changeAllClassSkin(1, true);
            if (m_light)
                m_light->light_control_set_sorra_keyboard_mode_flag(true);
        } else if (edition) {
            sorra_mouse = true;
            qDebug() << "sorra mouse connected";
            changeAllClassSkin(2, true);
            if (m_light)
                m_light->light_control_set_sorra_mouse_mode_flag(true);
        }
        type = shown;
    }
    connected[type] = true;
    driven_at[type] = at;
    m_menu->add_device_to_list(type);
    // Started first: the page may report the version at once, within the
    // hand-over, and a device that came back is waited for again.
    fw_wait->start(type);
    if (m_light)
        m_light->usb_dev_handle(type, handle);
    retuen_SYNC_Close_device_function(type);
}

void Quelmar::return_usb_drive_connect_function(bool isConnected)
{
    qDebug() << "return_usb_drive_connect_function()" << isConnected;
    const bool any = std::any_of(connected.begin(), connected.end(), [](bool c) { return c; });
    // The manager reports the outcome of one open or scan; a failed open does
    // not take the other devices' pages away, and a scan that found nothing
    // shows no device page.
    if (isConnected != any) {
        qDebug() << "return_usb_drive_connect_function() kept: devices connected" << any;
        return;
    }
    device_page_shown = isConnected;
    if (!isConnected)
        show_no_device_page();
}

void Quelmar::return_usb_drive_fw_is_death_function()
{
    qDebug() << "return_usb_drive_fw_is_death_function()";
}

void Quelmar::WirelessConnectedCallBackCC_function(bool isConnected)
{
    qDebug() << "WirelessConnectedCallBackCC_function()" << isConnected << wireless_pending;
    if (isConnected && wireless_pending) {
        return_usb_dev_handle_function(14, nullptr);
        wireless_pending = false;
    }
}

void Quelmar::show_no_device_page()
{
    m_menu->hide();
    m_usb_view->show();
    m_usb_view->raise();
}

void Quelmar::auto_change_effect_view()
{
    qDebug() << "auto_change_effect_view()";
    const auto first = std::find(connected.begin(), connected.end(), true);
    if (first != connected.end()) {
        const int type = static_cast<int>(first - connected.begin());
        qDebug() << "auto_change_effect_view() change_view : " << type;
        // The menu opens the type's group and reports the choice back.
        m_menu->show_device_type(type);
        qDebug() << "return_usb_drive_connect_function()" << 1;
        device_page_shown = true;
    }
    if (m_light)
        for (int type = 0; type < kTypes; ++type)
            if (connected[type])
                m_light->read_light_apply_by_device(type, 1);
    if (first == connected.end()) {
        qDebug() << "return_usb_drive_connect_function()" << 0;
        device_page_shown = false;
        show_no_device_page();
        m_control->set_rmain_re_btn(true);
    }
}

bool Quelmar::all_reported() const
{
    bool any = false;
    for (int type = 0; type < kTypes; ++type) {
        if (!connected[type])
            continue;
        any = true;
        if (!fw_reported[type])
            return false;
    }
    return any;
}

void Quelmar::effect_usb_fw_version_function(int type, int version)
{
    qDebug() << "effect_usb_fw_version_function()" << type << version;
    if (!valid(type))
        return;
    set_device_profile_name(type);
    fw_reported[type] = true;
    fw_wait->stop(type);
    using kv_catalogue::FirmwareCheck;
    const kv_catalogue::Firmware firmware = kv_catalogue::firmware_of(type);
    switch (firmware.check) {
    case FirmwareCheck::Version:
        if (version != firmware.current)
            flag_fw_update(type);
        break;
    case FirmwareCheck::SeriesMouse:
    case FirmwareCheck::WiredMouse: {
        const bool series = firmware.check == FirmwareCheck::SeriesMouse;
        const int update = !m_light ? 0
                           : series ? m_light->mouse_CheckMouseFirmwareUpdate()
                                    : m_light->mouse_moravelmouse_CheckMouseFirmwareUpdate();
        qDebug() << (series ? "mouse_CheckMouseFirmwareUpdate()" : "moravelmouse_CheckMouseFirmwareUpdate()")
                 << update;
        if (update == 1)
            flag_fw_update(type);
        mouse_assign_firmware_reported(type, update == 1);
        break;
    }
    case FirmwareCheck::WirelessMouse: {
        const int update = m_light ? m_light->mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate() : 0;
        const int receiver = m_light ? m_light->mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW() : 0;
        const int link = m_light ? m_light->return_GetWirelessConnected() : 0;
        qDebug() << "CalderMouseWIFI_CheckMouseFirmwareUpdate()" << update << receiver;
        qDebug() << "return_GetWirelessConnected()" << link;
        if (link != 1 && !usb_state::cable_flag()) {
            m_menu->dle_device_to_list(type);
            connected[type] = false;
            fw_reported[type] = false;
        } else if (update == 1 || receiver == 1) {
            // Only the receiver's check asks: the mouse must first come on its cable.
            flag_fw_update(type, update != 1);
        } else {
            mouse_assign_firmware_reported(type, false);
        }
        break;
    }
    default:
        break;
    }

    finish_firmware_check();
}

void Quelmar::firmware_report_overdue(int type)
{
    if (!valid(type) || !connected[type])
        return;
    // A device whose command object never reports (or that never answers)
    // must not keep the others dark: it has no update to offer.
    qWarning().noquote() << QStringLiteral("effect_usb_fw_version_function(): %1 (type %2) has not reported its "
                                           "firmware version within %3 ms; no update to offer")
                                .arg(device_name(type))
                                .arg(type)
                                .arg(fw_wait->wait_ms());
    // Its profile is bound all the same: the lighting and the pages read the
    // profile's files, which a device that is never asked again would not get.
    set_device_profile_name(type);
    fw_reported[type] = true;
    finish_firmware_check();
}

void Quelmar::finish_firmware_check()
{
    qDebug() << "all_update_ok()";
    if (!all_reported())
        return;
    if (any_update_needed) {
        need_fw_update();
        return;
    }
    not_need_fw_update();
    qDebug().noquote() << kEqualsLine;
    qDebug().noquote() << "==================================== SOFTWARE OPEN SUCCESS "
                          "==============================================";
    qDebug().noquote() << kEqualsLine;
    if (m_services.install_log_handler)
        kv::restore_default_message_handler();
}

void Quelmar::need_fw_update()
{
    qDebug() << "check_fw_update_finish()";
    m_profile->hide();
    m_menu->hide();
    if (m_light && m_light->widget())
        m_light->widget()->hide();
    show_fw_update_page();
}

void Quelmar::not_need_fw_update()
{
    qDebug() << "Quelmar not_need_fw_update()";
    m_usb_view->hide();
    m_menu->show();
    m_profile->show();
    if (m_light && m_light->widget())
        m_light->widget()->show();
    auto_change_effect_view();
}

void Quelmar::set_device_profile_name(int type)
{
    const QString folder = kv_catalogue::device_folder(type);
    if (folder.isEmpty())
        return;
    const QStringList names = store->readini_profile_connect(folder);
    const int slot = store->read_profile_slot(folder);
    const QString name = names.value(slot - 1);
    qDebug() << "set_all_device_profile_name() decice :: " << type << ":::" << name << slot;
    Singleton_ProfileData::getInstance()->setProfileName(type, name);
    Singleton_ProfileData::getInstance()->setProfileNumber(type, slot);
}
