// The device settings feature: the mice's performance page, the wireless
// mouse's battery page and the motorised desk's page, created hidden at
// start-up, their values passed to the lighting page and the devices' reports
// passed back.
#include "app/device_settings_controller.h"
#include "app/lighting_page_port.h"
#include "app/page_stack.h"
#include "core/device_traits.h"
#include "core/session.h"
#include "settings/battery/battery_control_view.h"
#include "settings/desk_control_view.h"
#include "settings/performance/performance_view.h"

#include <QDebug>

namespace {
// Skin flag 2: the character-edition mouse skin.
constexpr int kMouseSkinFlag = static_cast<int>(kv_catalogue::Skin::SorraMouse);
}

using page_visibility::Page;

// The lighting page may be null here; both makers then still build and register their pages but
// leave out the links to it, so every page pointer is set once the constructor returns.
device_settings_controller::device_settings_controller(const window_parts &parts, lighting_page_port *light,
                                                       QObject *parent)
    : QObject(parent), m_parts(parts), m_light(light)
{
    make_mouse_pages();
    make_desk_page();
}

// Both mouse pages fill the same rectangle, so at most one of them should be visible at a time.
// Each starts hidden and is entered in the page stack under its Page value.
void device_settings_controller::make_mouse_pages()
{
    m_performance = new PerformanceView(*m_parts.session, m_parts.window);
    m_performance->setGeometry(230, 140, 940, 630);
    m_performance->hide();
    m_battery = new battery_control_view(m_parts.window);
    m_battery->setGeometry(230, 140, 940, 630);
    m_battery->hide();
    m_parts.pages->set(Page::Performance, m_performance);
    m_parts.pages->set(Page::Battery, m_battery);

    connect(m_performance, &PerformanceView::applied, this, &device_settings_controller::performanceView_applied_function);
    connect(m_performance, &PerformanceView::onViewCreated, this, &device_settings_controller::setPerformanceView);
    connect(m_battery, &battery_control_view::emitgetBatteryValue, this, &device_settings_controller::emitgetBatteryValue_function);
    connect(m_battery, &battery_control_view::emitApplyValue, this, &device_settings_controller::emitApplyValue_function);
    // The battery page is fed in two hops: a device report reaches one of the Set_ slots below,
    // which emits the matching Batery_ signal, and that signal drives the page. The slots
    // therefore need no pointer to the page.
    connect(this, &device_settings_controller::Batery_setBatteryValue, m_battery, &battery_control_view::setBatteryValue);
    connect(this, &device_settings_controller::Batery_setSleepValue, m_battery, &battery_control_view::setSleepValue);
    connect(this, &device_settings_controller::Batery_setPowerValue, m_battery, &battery_control_view::setPowerValue);
    connect(this, &device_settings_controller::Batery_update_start, m_battery, &battery_control_view::Timer_update_start);
    connect(this, &device_settings_controller::Batery_update_stop, m_battery, &battery_control_view::Timer_update_stop);
    // These connections end by themselves when the lighting page is destroyed, so no slot here can
    // be called from a deleted sender.
    if (m_light) {
        // The signal's first argument is dropped; only the profile and the stage go on.
        connect(m_light, &lighting_page_port::return_ProfileDPICallBack_light, this,
                [this](int, int profile, int stage) { SetProfileDPICallBack_mouse_function(profile, stage); });
        connect(m_light, &lighting_page_port::Return_BatteryValue, this, &device_settings_controller::Set_BatteryValue);
        connect(m_light, &lighting_page_port::Return_GetSleepTime, this, &device_settings_controller::Set_SleepTime);
        connect(m_light, &lighting_page_port::Return_GetBatteryLow, this, &device_settings_controller::Set_BatteryLow);
    }
}

// Passes the page's values on unchanged. The pointer is tested at each call, not just once,
// because the window may delete the lighting page while this controller lives on.
void device_settings_controller::performanceView_applied_function(const QVector<int> &values)
{
    qDebug() << "performanceView_applied_function()" << values;
    if (m_light)
        m_light->mouse_performance(values);
}

// Reached in two ways: from the performance page's own onViewCreated signal and from
// device_pages_shown(). The first can come while a keyboard or the desk is the shown type, hence
// the test for a mouse. The profile name is read from the session, where firmware_controller puts
// it when the device reports its version or its wait runs out.
void device_settings_controller::setPerformanceView()
{
    const kv::Session &session = *m_parts.session;
    const int type = session.shown_type();
    if (!m_performance || !kv_catalogue::is_mouse_type(type))
        return;
    m_performance->set_Performance_Profile(session.profile_name(type), type, session.skin(kMouseSkinFlag));
}

// The profile load takes its type from the session while the skin uses the argument, so the
// session's shown type must already be the new one when this is called. Otherwise the page would
// get the previous device's profile with the new device's skin.
void device_settings_controller::device_pages_shown(int type, const page_visibility::DeviceChoice &choice)
{
    if (!choice.performance)
        return;
    // The performance page loads the mouse's active profile, with its skin.
    setPerformanceView();
    if (m_performance)
        m_performance->setSkinView(type, m_parts.session->skin(kMouseSkinFlag));
}

// Starts the battery page's update timer only for a row that asks for it; other sub-pages leave
// the timer as it is.
void device_settings_controller::sub_page_shown(const page_visibility::SubPageRow &row)
{
    if (row.batteryStart)
        emit Batery_update_start();
}

// device_connections sends 2 for the mouse edition and 1 for the keyboard edition, so (1, true)
// changes nothing here.
void device_settings_controller::skin_changed(int which, bool on)
{
    if (which == kMouseSkinFlag && m_performance)
        m_performance->setSkinView(m_parts.session->shown_type(), on);
}

// Up, down and stop go straight from the desk page to the lighting page, and the height and limits
// come straight back. Only APPLY passes through this controller, so its connection is made even
// without a lighting page and the pointer is tested when it arrives.
void device_settings_controller::make_desk_page()
{
    m_desk = new DeskControlView(*m_parts.session, m_parts.window);
    m_desk->setGeometry(230, 140, 940, 630);
    m_desk->hide();
    m_parts.pages->set(Page::Desk, m_desk);
    connect(m_desk, &DeskControlView::emitApply, this, &device_settings_controller::CalderDeskControlApply);
    if (m_light) {
        connect(m_desk, &DeskControlView::emitMoveUp, m_light, &lighting_page_port::desk_move_up);
        connect(m_desk, &DeskControlView::emitMoveDown, m_light, &lighting_page_port::desk_move_down);
        connect(m_desk, &DeskControlView::emitMoveStop, m_light, &lighting_page_port::desk_move_stop);
        connect(m_light, &lighting_page_port::emitCalderDeskNowHeight, m_desk, &DeskControlView::setNowHeight);
        connect(m_light, &lighting_page_port::emitCalderDeskUpLimit, m_desk, &DeskControlView::getUpLimit);
        connect(m_light, &lighting_page_port::emitCalderDeskDownLimit, m_desk, &DeskControlView::getDownLimit);
    }
}

// The three numbers keep their order and are not range-checked here.
void device_settings_controller::CalderDeskControlApply(int target, int upper, int lower)
{
    qDebug() << "CalderDeskControlApply()" << target << upper << lower;
    if (m_light)
        m_light->desk_control(target, upper, lower);
}

// A stage of -1 means there is no stage to select, so the page keeps its selection. The profile is
// only logged.
void device_settings_controller::SetProfileDPICallBack_mouse_function(int profile, int stage)
{
    qDebug() << "SetProfileDPICallBack_mouse_function()" << profile << stage;
    if (stage != -1 && m_performance)
        m_performance->selectStage(stage);
}

// Asks only; the value comes back as a Return_BatteryValue report, handled in Set_BatteryValue().
void device_settings_controller::emitgetBatteryValue_function()
{
    if (m_light)
        m_light->get_battery_value();
}

// Both steps travel in one call, so the page has to supply the unchanged one as well.
void device_settings_controller::emitApplyValue_function(int sleepStep, int powerStep)
{
    qDebug() << "emitApplyValue_function()" << sleepStep << powerStep;
    if (m_light)
        m_light->set_sleep_mode(sleepStep, powerStep);
}

void device_settings_controller::Set_BatteryValue(int percent)
{
    qDebug() << "Set_BatteryValue()" << percent;
    emit Batery_setBatteryValue(percent);
}

void device_settings_controller::Set_SleepTime(int step)
{
    qDebug() << "Set_SleepTime()" << step;
    emit Batery_setSleepValue(step);
}

// The Return_GetBatteryLow report ends up in the battery page's setPowerValue, despite the
// different names.
void device_settings_controller::Set_BatteryLow(int step)
{
    qDebug() << "Set_BatteryLow()" << step;
    emit Batery_setPowerValue(step);
}
