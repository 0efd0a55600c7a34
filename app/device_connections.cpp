// The window's devices: device interfaces arriving and leaving, their opening
// and hand-over to the pages, and the choice of the device whose pages show.
#include "app/device_connections.h"

#include "app/arrival_queue.h"
#include "app/device_arrival_table.h"
#include "app/firmware_controller.h"
#include "app/keys_controller.h"
#include "app/lighting_page_port.h"
#include "app/quelmar_services.h"
#include "app/remote_controller.h"
#include "core/device_catalogue.h"
#include "core/device_traits.h"
#include "core/session.h"
#include "platform/usb_interface_paths.h"
#include "transport/sand_cmd.h"
#include "transport/usb_drive.h"
#include "transport/usb_process_state.h"

#include <QDebug>

namespace {

QString device_name(int type)
{
    return kv_catalogue::is_device_type(type) ? QLatin1String(kv_catalogue::kDevices[type].name) : QString();
}

QString place(kv::UsbLocation at)
{
    return QStringLiteral("bus %1 device %2").arg(at.busNumber).arg(at.address);
}

} // namespace

device_connections::device_connections(const window_parts &parts, sand_cmd *usb, lighting_page_port *light,
                                       keys_controller *keys, firmware_controller *firmware,
                                       remote_controller *remote, QObject *parent)
    : QObject(parent),
      m_parts(parts),
      m_usb(usb),
      m_light(light),
      m_keys(keys),
      m_firmware(firmware),
      m_remote(remote),
      m_arrivals(new arrival_queue(this))
{
    if (m_light)
        connect(m_light, &lighting_page_port::return_WirelessConnectedCallBackCC_light, this,
                &device_connections::WirelessConnectedCallBackCC_function);
}

device_connections::~device_connections() = default;

void device_connections::stop()
{
    delete m_arrivals;
    m_arrivals = nullptr;
}

void device_connections::forget(int type)
{
    if (!valid(type))
        return;
    emit unlisted(type);
    m_connected[type] = false;
}

void device_connections::device_interface_arrived(const QString &path)
{
    qDebug() << "Event DEVICECHANGE Happend" << Qt::hex << 0x8000 << path;
    const int code = arrival::checkUSBPID(path);
    if (code < 0)
        return;
    arrival_action(code, kv::usbLocationOfInterfacePath(path));
}

void device_connections::device_interface_removed(const QString &path)
{
    qDebug() << "Event DEVICECHANGE Happend" << Qt::hex << 0x8004 << path;
    const int code = arrival::checkUSBPID(path);
    if (code < 0)
        return;
    if (!left_device_is_driven(code, path))
        return;
    if (code == arrival::kSharedInterface) {
        // An interface of another model's product (the Tarsis keyboard's):
        // when it leaves, the other devices may still be there, so the
        // ordinary page choice decides.
        auto_change_effect_view();
        emit reset_enabled(true);
        return;
    }
    if (code == arrival::kSyncOnly) {
        m_remote->refresh_sync();
        return;
    }
    release_device_view(code);
}

bool device_connections::left_device_is_driven(int code, const QString &path) const
{
    // Two devices of one type have the same ids: only the one that was opened
    // releases the type when it leaves.
    const int type = arrival::opened_type_of(code);
    if (!valid(type) || !m_driven_at[type].isValid())
        return true;
    const kv::UsbLocation at = kv::usbLocationOfInterfacePath(path);
    if (!at.isValid() || at == m_driven_at[type])
        return true;
    qInfo().noquote() << QStringLiteral("device_interface_removed(): an idle %1 left at %2; the one in use at %3 stays")
                             .arg(device_name(type), place(at), place(m_driven_at[type]));
    return false;
}

void device_connections::choose_page_unless_shown()
{
    // What a device page being shown means is decided when the work runs, as
    // the earlier arrivals of the same device may have shown one meanwhile.
    if (!m_device_page_shown)
        auto_change_effect_view();
}

int device_connections::pending_arrivals() const
{
    return m_arrivals ? m_arrivals->pending() : 0;
}

void device_connections::post_open(int type, kv::UsbLocation at)
{
    m_arrivals->post(m_parts.services->arrival_wait_ms, [this, type, at] {
        open_type(type, at);
        choose_page_unless_shown();
    });
}

void device_connections::arrival_action(int code, kv::UsbLocation at)
{
    const arrival::ArrivalRule *rule = arrival::arrival_rule(code);
    if (!rule)
        return;
    const int wait = m_parts.services->arrival_wait_ms;
    // Each arrival runs in turn, after its wait.
    auto then_choose = [this] { choose_page_unless_shown(); };
    switch (rule->action) {
    case arrival::Action::None:
        break;
    case arrival::Action::RefreshSync:
        // After the arrival wait, as for the other devices: the HID node the
        // scan looks for comes a moment after the USB device.
        m_arrivals->post(wait, [this, then_choose] {
            m_remote->refresh_sync();
            then_choose();
        });
        break;
    case arrival::Action::FullScanUnlessShown:
        m_arrivals->post(wait, [this, then_choose] {
            if (m_device_page_shown)
                return;
            m_usb->set_usb_init();
            then_choose();
        });
        break;
    case arrival::Action::BootLoaderUnlessShown:
        m_arrivals->post(wait, [this, then_choose] {
            if (m_device_page_shown)
                return;
            return_usb_drive_fw_is_death_function();
            then_choose();
        });
        break;
    case arrival::Action::OpenType:
        post_open(rule->type, at);
        break;
    case arrival::Action::WirelessReceiver:
        m_arrivals->post(0, [this, at, then_choose, type = rule->type] {
            if (!usb_state::cable_flag()) {
                m_wireless_pending = true;
                m_keys->mouse_wireless_state(false);
                open_type(type, at);
            }
            then_choose();
        });
        break;
    case arrival::Action::WirelessCable:
        // The cable is a second device of the receiver's type.
        m_arrivals->post(0, [this, at, then_choose, type = rule->type] {
            if (!usb_state::cable_flag()) {
                if (usb_state::receiver_flag()) {
                    usb_state::set_cable_flag(true);
                    m_keys->mouse_wireless_state(true);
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

void device_connections::open_type(int type, kv::UsbLocation at)
{
    qDebug() << "open device type" << type << (at.isValid() ? place(at) : QString());
    m_usb->add_usb_init_type(type, at);
}

void device_connections::open_other_of(int type, kv::UsbLocation gone)
{
    const USB_drive::PresentDevice other = m_usb->usb_drive()->other_device_of(type, gone);
    if (other.type < 0)
        return;
    qInfo().noquote() << QStringLiteral("release_device_view(): another %1 is still present at %2; it is opened as if "
                                        "it had just arrived")
                             .arg(device_name(type), place(other.at));
    post_open(other.type, other.at);
}

void device_connections::release_device_view(int code)
{
    qDebug() << "release_device_view()" << Qt::hex << code;
    const int type = arrival::removal_type(code);
    if (type < 0)
        return;
    if (code == arrival::kWirelessReceiver || code == arrival::kWirelessCable)
        m_keys->mouse_wireless_state(false);
    if (code == arrival::kWirelessReceiver) {
        usb_state::set_receiver_flag(false);
        if (usb_state::cable_flag())
            return;
    }
    if (code == arrival::kWirelessCable) {
        usb_state::set_cable_flag(false);
        if (usb_state::receiver_flag()) {
            if (m_light)
                m_light->usb_dev_handle(arrival::kReceiverModel, nullptr);
            return;
        }
    }

    const kv::UsbLocation gone = m_driven_at[type];
    m_connected[type] = false;
    m_driven_at[type] = {};
    m_firmware->stop_waiting(type);
    emit unlisted(type);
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
        m_usb->release_usb_type(type);
    if (code == arrival::kCharacterMouse)
        m_sorra_mouse = false;
    if (code == arrival::kCharacterKeyboard)
        m_sorra_keyboard = false;

    if (type == m_parts.session->shown_type())
        auto_change_effect_view();
    if (code == arrival::kCharacterMouse)
        emit skin_changed(2, false);
    if (code == arrival::kCharacterKeyboard)
        emit skin_changed(1, false);
    open_other_of(type, gone);
}

void device_connections::return_usb_dev_handle_function(int type, libusb_device_handle *handle)
{
    qDebug() << "return_usb_dev_handle_function() device_type : " << type;
    if (!valid(type))
        return;
    // Where the USB manager opened it; the type folding below keeps it.
    const kv::UsbLocation at = m_usb->usb_drive()->driven_location(type);
    // The character editions arrive as types of their own and are shown as
    // the model they are an edition of, with its skin on.
    const int shown = kv_catalogue::fold_device_type(type);
    const kv_catalogue::DeviceTraits *traits = kv_catalogue::device_traits(shown);
    const kv_catalogue::Skin skin = traits ? traits->skin : kv_catalogue::Skin::None;
    if (skin != kv_catalogue::Skin::None) {
        if (m_connected[shown])
            return;
        const bool edition = type != shown;
        if (skin == kv_catalogue::Skin::SorraMouse && m_light)
            m_light->set_trs_mouse_skin(edition);
        if (edition && skin == kv_catalogue::Skin::SorraKeyboard) {
            m_sorra_keyboard = true;
            qDebug() << "sorra keyboard connected";
            emit skin_changed(1, true);
            if (m_light)
                m_light->light_control_set_sorra_keyboard_mode_flag(true);
        } else if (edition) {
            m_sorra_mouse = true;
            qDebug() << "sorra mouse connected";
            emit skin_changed(2, true);
            if (m_light)
                m_light->light_control_set_sorra_mouse_mode_flag(true);
        }
        type = shown;
    }
    m_connected[type] = true;
    m_driven_at[type] = at;
    emit listed(type);
    // Started first: the page may report the version at once, within the
    // hand-over, and a device that came back is waited for again.
    m_firmware->wait_for(type);
    if (m_light)
        m_light->usb_dev_handle(type, handle);
    m_remote->retuen_SYNC_Close_device_function(type);
}

void device_connections::return_usb_drive_connect_function(bool isConnected)
{
    qDebug() << "return_usb_drive_connect_function()" << isConnected;
    const bool any = std::any_of(m_connected.begin(), m_connected.end(), [](bool c) { return c; });
    // The manager reports the outcome of one open or scan; a failed open does
    // not take the other devices' pages away, and a scan that found nothing
    // shows no device page.
    if (isConnected != any) {
        qDebug() << "return_usb_drive_connect_function() kept: devices connected" << any;
        return;
    }
    m_device_page_shown = isConnected;
    if (!isConnected)
        emit no_device();
}

void device_connections::return_usb_drive_fw_is_death_function()
{
    qDebug() << "return_usb_drive_fw_is_death_function()";
}

void device_connections::WirelessConnectedCallBackCC_function(bool isConnected)
{
    qDebug() << "WirelessConnectedCallBackCC_function()" << isConnected << m_wireless_pending;
    if (isConnected && m_wireless_pending) {
        return_usb_dev_handle_function(arrival::kReceiverModel, nullptr);
        m_wireless_pending = false;
    }
}

void device_connections::auto_change_effect_view()
{
    qDebug() << "auto_change_effect_view()";
    const auto first = std::find(m_connected.begin(), m_connected.end(), true);
    if (first != m_connected.end()) {
        const int type = static_cast<int>(first - m_connected.begin());
        qDebug() << "auto_change_effect_view() change_view : " << type;
        // The menu opens the type's group and reports the choice back.
        emit show_device(type);
        qDebug() << "return_usb_drive_connect_function()" << 1;
        m_device_page_shown = true;
    }
    if (m_light)
        for (int type = 0; type < kTypes; ++type)
            if (m_connected[type])
                m_light->read_light_apply_by_device(type, 1);
    if (first == m_connected.end()) {
        qDebug() << "return_usb_drive_connect_function()" << 0;
        m_device_page_shown = false;
        emit no_device();
        emit reset_enabled(true);
    }
}
