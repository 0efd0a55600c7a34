// The main window's side of the mouse settings pages: the performance page
// and the wireless mouse's battery page, created hidden at start-up, their
// values passed to the lighting page and the mice's reports passed back.
#include "app/lighting_page_port.h"
#include "app/main_menu.h"
#include "app/quelmar.h"
#include "core/device_traits.h"
#include "core/singleton_profiledata.h"
#include "settings/battery/battery_control_view.h"
#include "settings/performance/performance_view.h"

#include <QDebug>

namespace {
// Skin flag 2: the character-edition mouse skin.
constexpr int kMouseSkinFlag = 2;
}

void Quelmar::init_mouse_settings_pages()
{
    m_performance = new PerformanceView(this);
    m_performance->setGeometry(230, 140, 940, 630);
    m_performance->hide();
    m_battery = new battery_control_view(this);
    m_battery->setGeometry(230, 140, 940, 630);
    m_battery->hide();

    connect(m_performance, &PerformanceView::applied, this, &Quelmar::performanceView_applied_function);
    connect(m_performance, &PerformanceView::onViewCreated, this, &Quelmar::setPerformanceView);
    connect(m_battery, &battery_control_view::emitgetBatteryValue, this, &Quelmar::emitgetBatteryValue_function);
    connect(m_battery, &battery_control_view::emitApplyValue, this, &Quelmar::emitApplyValue_function);
    // The window's own Batery_ signals stand between the reports and the page: the Set_ handlers
    // below emit them and never touch m_battery themselves.
    connect(this, &Quelmar::Batery_setBatteryValue, m_battery, &battery_control_view::setBatteryValue);
    connect(this, &Quelmar::Batery_setSleepValue, m_battery, &battery_control_view::setSleepValue);
    connect(this, &Quelmar::Batery_setPowerValue, m_battery, &battery_control_view::setPowerValue);
    connect(this, &Quelmar::Batery_update_start, m_battery, &battery_control_view::Timer_update_start);
    connect(this, &Quelmar::Batery_update_stop, m_battery, &battery_control_view::Timer_update_stop);
    // These connections are made only if m_light is already set at this call. Nothing here makes
    // them later, so a lighting page set afterwards would not get its battery and DPI reports
    // through to the pages.
    if (m_light) {
        // The signal carries three numbers and the first is dropped: a report of (1, 2, 3) reaches
        // the handler as profile 2, stage 3.
        connect(m_light, &lighting_page_port::return_ProfileDPICallBack_light, this,
                [this](int, int profile, int stage) { SetProfileDPICallBack_mouse_function(profile, stage); });
        connect(m_light, &lighting_page_port::Return_BatteryValue, this, &Quelmar::Set_BatteryValue);
        connect(m_light, &lighting_page_port::Return_GetSleepTime, this, &Quelmar::Set_SleepTime);
        connect(m_light, &lighting_page_port::Return_GetBatteryLow, this, &Quelmar::Set_BatteryLow);
    }
}

void Quelmar::performanceView_applied_function(const QVector<int> &values)
{
    qDebug() << "performanceView_applied_function()" << values;
    if (m_light)
        m_light->mouse_performance(values);
}

// Fills the performance page from the stored record of the device in use. For a type that is no
// mouse the page keeps what it shows.
void Quelmar::setPerformanceView()
{
    auto *record = Singleton_ProfileData::getInstance();
    const int type = record->getNowUseDeviceCount();
    if (!m_performance || !kv_catalogue::is_mouse_type(type))
        return;
    m_performance->set_Performance_Profile(record->getProfileName(type), type, record->getSkinFlag(kMouseSkinFlag) != 0);
}

void Quelmar::SetProfileDPICallBack_mouse_function(int profile, int stage)
{
    qDebug() << "SetProfileDPICallBack_mouse_function()" << profile << stage;
    // A stage of -1 selects nothing, so the page keeps its stage. The profile number is only
    // logged.
    if (stage != -1 && m_performance)
        m_performance->selectStage(stage);
}

// Nothing is returned here. A battery value comes back on its own path: Return_BatteryValue, then
// Set_BatteryValue, then the page.
void Quelmar::emitgetBatteryValue_function()
{
    if (m_light)
        m_light->get_battery_value();
}

void Quelmar::emitApplyValue_function(int sleepStep, int powerStep)
{
    qDebug() << "emitApplyValue_function()" << sleepStep << powerStep;
    // Both steps go out in one call, sleep first. They are plain ints, so swapping them would
    // still compile.
    if (m_light)
        m_light->set_sleep_mode(sleepStep, powerStep);
}

void Quelmar::Set_BatteryValue(int percent)
{
    qDebug() << "Set_BatteryValue()" << percent;
    emit Batery_setBatteryValue(percent);
}

void Quelmar::Set_SleepTime(int step)
{
    qDebug() << "Set_SleepTime()" << step;
    emit Batery_setSleepValue(step);
}

// What the lighting page reports as battery low is what the battery page takes as its power value.
void Quelmar::Set_BatteryLow(int step)
{
    qDebug() << "Set_BatteryLow()" << step;
    emit Batery_setPowerValue(step);
}
