// The main window's side of the firmware-update page: created hidden at
// start-up, flagged by the devices' firmware reports, shown in place of the
// other pages when an update is needed; the mouse updates go through the
// lighting page and their progress comes back; the page's "later" ends the
// program (through the switchboard's firmware port).
#include "app/lighting_page_port.h"
#include "app/quelmar.h"
#include "services/fw_update_devices.h"
#include "services/main_fw_updata_view.h"

#include <QDebug>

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

void Quelmar::flag_fw_update(int type, bool cableFirst)
{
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
