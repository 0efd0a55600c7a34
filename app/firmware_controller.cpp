// The firmware feature: the start-up check of the devices' firmware versions,
// the firmware-update page created hidden at start-up, flagged by the
// devices' reports and shown in place of the other pages when an update is
// needed; the mouse updates go through the lighting page and their progress
// comes back; the page's "later" ends the program (through its port).
#include "app/firmware_controller.h"

#include "app/device_connections.h"
#include "app/firmware_report_wait.h"
#include "app/keys_controller.h"
#include "app/lighting_page_port.h"
#include "app/page_adapters.h"
#include "core/device_models.h"
#include "core/readini.h"
#include "core/session.h"
#include "platform/log_sink.h"
#include "services/fw_update_devices.h"
#include "services/main_fw_updata_view.h"
#include "transport/usb_process_state.h"

#include <QDebug>
#include <QFileInfo>

namespace {
const QString kEqualsLine = QString(98, QLatin1Char('='));

// The range test comes before the table is indexed; a number that is no device type gives an empty
// name.
QString device_name(int type)
{
    return kv_catalogue::is_device_type(type) ? QLatin1String(kv_catalogue::kDevices[type].name) : QString();
}

} // namespace

// m_devices is not set in this constructor, yet the report handlers use it without a test, so it
// must be set before the first version report or overdue wait arrives.
firmware_controller::firmware_controller(const window_parts &parts, lighting_page_port *light, keys_controller *keys,
                                         QObject *parent)
    : QObject(parent), m_parts(parts), m_light(light), m_keys(keys)
{
    m_wait = new firmware_report_wait(parts.services->firmware_report_wait_ms, this);
    connect(m_wait, &firmware_report_wait::overdue, this, &firmware_controller::firmware_report_overdue);
    m_fw = new main_fw_updata_view(*parts.session, parts.window);
    m_fw->setGeometry(0, 140, 1200, 680);
    m_fw->hide();
    connect(m_fw, &main_fw_updata_view::start_Mouse_fw_updata, this,
            &firmware_controller::start_Mouse_fw_updata_function);
    if (m_light) {
        connect(m_light, &lighting_page_port::return_SetFirmwareUpdateCallBack_light, this,
                &firmware_controller::SetFirmwareUpdateCallBack_mouse_function);
        // The update page is the context object, so the connection ends with it. Any result other
        // than 0 counts as a successful start.
        connect(m_light, &lighting_page_port::return_StartFirmwareUpdate_light, m_fw,
                [this](int type, int result) { m_fw->set_mouse_start_answer(type, result != 0); });
        connect(m_light, &lighting_page_port::effect_usb_fw_version, this,
                &firmware_controller::effect_usb_fw_version_function);
    }
}

// Uses the port the services supply, or else wraps the built-in page in an adapter and chains the
// page's "later" signal to it. Either way later() listens to the port alone. The page must exist
// already, as the adapter is given it.
void firmware_controller::make_port()
{
    const quelmar_services &services = *m_parts.services;
    m_port = services.side_page_maker ? services.side_page_maker(side_page::Firmware, m_parts.window) : nullptr;
    if (!m_port) {
        m_port = new side_page_adapter("firmware-update", m_fw, {}, m_parts.window);
        connect(m_fw, &main_fw_updata_view::main_fw_update_later, m_port, &side_page_port::main_fw_update_later);
    }
    connect(m_port, &side_page_port::main_fw_update_later, this, &firmware_controller::later);
}

void firmware_controller::wait_for(int type)
{
    m_wait->start(type);
}

void firmware_controller::stop_waiting(int type)
{
    m_wait->stop(type);
}

// Three cases: a type without a row in the update table has no update to offer; a row without an
// updater name is a mouse and needs no file; otherwise the named file must exist below app_dir +
// "fw/" and be executable.
bool firmware_controller::updater_installed(int type) const
{
    const fw_update_devices::Device *device = fw_update_devices::device_of(type);
    if (!device)
        return false;
    if (!device->updater)
        return true;  // the mouse library updates the mouse itself
    const QFileInfo updater(m_parts.session->app_dir() + QStringLiteral("fw/") + QLatin1String(device->updater));
    if (updater.isFile() && updater.isExecutable())
        return true;
    qInfo().noquote() << QStringLiteral("%1 (type %2): the firmware asks for an update, but the updater %3 is "
                                           "not installed; no update to offer")
                                .arg(QLatin1String(device->label))
                                .arg(type)
                                .arg(updater.filePath());
    return false;
}

void firmware_controller::flag_fw_update(int type, bool cableFirst)
{
    // A flagged row whose updater is missing could only fail, and the page
    // would keep every other device dark meanwhile.
    if (!updater_installed(type))
        return;
    // Nothing is shown yet: finish_firmware_check() reads this flag once every connected type has
    // reported.
    m_update_needed = true;
    if (cableFirst)
        m_fw->set_CalderMouseFlashMateFlag();
    m_fw->set_fw_update_flag(type, true);
}

void firmware_controller::start_Mouse_fw_updata_function(int type)
{
    qDebug() << "start_Mouse_fw_updata_function()" << type;
    if (!fw_update_devices::is_mouse(type))
        return;
    // Without a lighting page no start answer would ever come, so the page is told at once that
    // the start failed.
    if (!m_light) {
        m_fw->set_mouse_start_answer(type, false);
        return;
    }
    m_light->mouse_start_fw_update(type);
}

void firmware_controller::SetFirmwareUpdateCallBack_mouse_function(int type, int percent)
{
    qDebug() << "SetFirmwareUpdateCallBack_mouse_function()" << type << percent;
    m_fw->set_mouse_progress(type, percent);
}

// With types 2 and 5 connected and only 2 reported, this is false; once 5 reports, it is true.
// With nothing connected it is also false, so an empty device list never counts as a finished
// check.
bool firmware_controller::all_reported() const
{
    bool any = false;
    for (int type = 0; type < kv_catalogue::kTypeCount; ++type) {
        if (!m_devices->is_connected(type))
            continue;
        any = true;
        if (!m_reported[type])
            return false;
    }
    return any;
}

// The profile is bound and the wait ended before the version is judged, so both happen whether or
// not an update is needed. The type test guards the index into m_reported.
void firmware_controller::effect_usb_fw_version_function(int type, int version)
{
    qDebug() << "effect_usb_fw_version_function()" << type << version;
    if (!kv_catalogue::is_device_type(type))
        return;
    set_device_profile_name(type);
    m_reported[type] = true;
    m_wait->stop(type);
    using kv_catalogue::FirmwareCheck;
    const kv_catalogue::Firmware firmware = kv_catalogue::firmware_of(type);
    switch (firmware.check) {
    case FirmwareCheck::Version:
        // Any difference counts, not just an older version: with 105 as the current one, both 104
        // and 106 are flagged.
        if (version != firmware.current)
            flag_fw_update(type);
        break;
    case FirmwareCheck::SeriesMouse:
    case FirmwareCheck::WiredMouse: {
        const bool series = firmware.check == FirmwareCheck::SeriesMouse;
        // For these mice the reported version is not compared; the lighting page's own check
        // decides, and only an answer of 1 means an update. Without a lighting page the answer is
        // 0.
        const int update = !m_light ? 0
                           : series ? m_light->mouse_CheckMouseFirmwareUpdate()
                                    : m_light->mouse_moravelmouse_CheckMouseFirmwareUpdate();
        qDebug() << (series ? "mouse_CheckMouseFirmwareUpdate()" : "moravelmouse_CheckMouseFirmwareUpdate()")
                 << update;
        if (update == 1)
            flag_fw_update(type);
        // Passes on the check's answer, not whether flag_fw_update() really flagged the mouse.
        m_keys->mouse_firmware_reported(type, update == 1);
        break;
    }
    case FirmwareCheck::WirelessMouse: {
        const int update = m_light ? m_light->mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate() : 0;
        const int receiver = m_light ? m_light->mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW() : 0;
        const int link = m_light ? m_light->return_GetWirelessConnected() : 0;
        qDebug() << "CalderMouseWIFI_CheckMouseFirmwareUpdate()" << update << receiver;
        qDebug() << "return_GetWirelessConnected()" << link;
        // The receiver can be present without its mouse. With neither link nor cable the mouse is
        // forgotten, so all_reported() no longer waits for it, and its mark is cleared so that it
        // must report again when it returns. This test comes first, so an absent mouse is never
        // flagged. Otherwise update 0 with receiver 1 gives cableFirst true, while update 1 gives
        // false whatever the receiver says.
        if (link != 1 && !usb_state::cable_flag()) {
            m_devices->forget(type);
            m_reported[type] = false;
        } else if (update == 1 || receiver == 1) {
            // Only the receiver's check asks: the mouse must first come on its cable.
            flag_fw_update(type, update != 1);
        } else {
            m_keys->mouse_firmware_reported(type, false);
        }
        break;
    }
    default:
        break;
    }

    // Also needed after a mouse was forgotten: if it was the last one outstanding, the remaining
    // devices now complete the check.
    finish_firmware_check();
}

// The device may have left or been forgotten while the wait ran, and then nothing is owed to it. A
// report that still comes later is handled as usual and can still flag an update.
void firmware_controller::firmware_report_overdue(int type)
{
    if (!m_devices->is_connected(type))
        return;
    // A device whose command object never reports (or that never answers)
    // must not keep the others dark: it has no update to offer.
    qWarning().noquote() << QStringLiteral("effect_usb_fw_version_function(): %1 (type %2) has not reported its "
                                           "firmware version within %3 ms; no update to offer")
                                .arg(device_name(type))
                                .arg(type)
                                .arg(m_wait->wait_ms());
    // Its profile is bound all the same: the lighting and the pages read the
    // profile's files, which a device that is never asked again would not get.
    set_device_profile_name(type);
    // Counts as reported without any update flagged, which lets all_reported() become true for the
    // others.
    m_reported[type] = true;
    finish_firmware_check();
}

// Runs after each report, so it can get past the first test more than once, for instance when a
// device is plugged in later.
void firmware_controller::finish_firmware_check()
{
    qDebug() << "all_update_ok()";
    if (!all_reported())
        return;
    if (m_update_needed) {
        // Announced before the page is shown and raised, so page changes that listeners make
        // directly are done by the time it comes to the front.
        emit check_finished(true);
        m_fw->show();
        m_fw->raise();
        return;
    }
    emit check_finished(false);
    qDebug().noquote() << kEqualsLine;
    qDebug().noquote() << "==================================== SOFTWARE OPEN SUCCESS "
                          "==============================================";
    qDebug().noquote() << kEqualsLine;
    // Reached only when no update is needed; on the update path the message handler stays as it
    // is.
    if (m_parts.services->install_log_handler)
        kv::restore_default_message_handler();
}

void firmware_controller::set_device_profile_name(int type)
{
    const QString folder = kv_catalogue::device_folder(type);
    if (folder.isEmpty())
        return;
    const QStringList names = m_parts.store->readini_profile_connect(folder);
    // Slots count from 1 and the list from 0: slot 2 reads names[1]. For a slot outside the list,
    // such as 0, value() returns an empty string instead of failing, and the session then gets an
    // empty name along with that slot number.
    const int slot = m_parts.store->read_profile_slot(folder);
    const QString name = names.value(slot - 1);
    qDebug() << "set_all_device_profile_name() decice :: " << type << ":::" << name << slot;
    m_parts.session->set_profile_name(type, name);
    m_parts.session->set_profile_number(type, slot);
}
