// The main window's side of the firmware-update page: created hidden at
// start-up, flagged by the devices' firmware reports, shown in place of the
// other pages when an update is needed; the mouse updates go through the
// lighting page and their progress comes back; the page's "later" ends the
// program (through the switchboard's firmware port).
#include "app/lighting_page_port.h"
#include "app/quelmar.h"
#include "core/process_globals.h"
#include "services/fw_update_devices.h"
#include "services/main_fw_updata_view.h"

#include <QDebug>
#include <QFileInfo>

namespace {
// The firmware page's progress operation of each mouse.
struct MouseProgress {
    int type;
    void (main_fw_updata_view::*report)(int percent);
};
constexpr MouseProgress kMouseProgress[] = {
    {6, &main_fw_updata_view::set_progress_trsmouse},
    {13, &main_fw_updata_view::set_progress_CalderMouse},
    {14, &main_fw_updata_view::set_progress_CalderMouseWIFI},
};
} // namespace

void Quelmar::init_fw_update_page()
{
    m_fw = new main_fw_updata_view(this);
    m_fw->setGeometry(0, 140, 1200, 680);
    m_fw->hide();
    connect(m_fw, &main_fw_updata_view::start_Mouse_fw_updata, this, &Quelmar::start_Mouse_fw_updata_function);
    if (m_light) {
        connect(m_light, &lighting_page_port::return_SetFirmwareUpdateCallBack_light, this,
                &Quelmar::SetFirmwareUpdateCallBack_mouse_function);
        connect(m_light, &lighting_page_port::return_StartFirmwareUpdate_light, m_fw,
                [this](int type, int result) { m_fw->set_mouse_start_answer(type, result != 0); });
    }
}

bool Quelmar::updater_installed(int type) const
{
    const fw_update_devices::Device *device = fw_update_devices::device_of(type);
    if (!device)
        return false;
    if (!device->updater)
        return true;  // the mouse library updates the mouse itself
    const QFileInfo updater(app_dir + QStringLiteral("fw/") + QLatin1String(device->updater));
    if (updater.isFile() && updater.isExecutable())
        return true;
    qInfo().noquote() << QStringLiteral("%1 (type %2): the firmware asks for an update, but the updater %3 is "
                                           "not installed; no update to offer")
                                .arg(QLatin1String(device->label))
                                .arg(type)
                                .arg(updater.filePath());
    return false;
}

void Quelmar::flag_fw_update(int type, bool cableFirst)
{
    // A flagged row whose updater is missing could only fail, and the page
    // would keep every other device dark meanwhile.
    if (!updater_installed(type))
        return;
    any_update_needed = true;
    if (cableFirst)
        m_fw->set_CalderMouseFlashMateFlag();
    m_fw->set_fw_update_flag(type, true);
}

void Quelmar::show_fw_update_page()
{
    m_fw->show();
    m_fw->raise();
}

void Quelmar::start_Mouse_fw_updata_function(int type)
{
    qDebug() << "start_Mouse_fw_updata_function()" << type;
    if (!fw_update_devices::is_mouse(type))
        return;
    if (!m_light) {
        m_fw->set_mouse_start_answer(type, false);
        return;
    }
    m_light->mouse_start_fw_update(type);
}

void Quelmar::SetFirmwareUpdateCallBack_mouse_function(int type, int percent)
{
    qDebug() << "SetFirmwareUpdateCallBack_mouse_function()" << type << percent;
    for (const MouseProgress &m : kMouseProgress)
        if (m.type == type)
            (m_fw->*m.report)(percent);
}
