#pragma once
// The main window's device settings: the mice's performance page, the wireless
// mouse's battery page and the motorised desk's page, their values passed to
// the lighting page and the devices' reports passed back.
#include "app/page_visibility_table.h"
#include "app/lighting_page_port.h"
#include "app/window_parts.h"

#include <QObject>
#include <QPointer>
#include <QVector>

class DeskControlView;
class PerformanceView;
class battery_control_view;

class device_settings_controller : public QObject
{
    Q_OBJECT
public:
    // Makes the pages, hidden and wired.
    device_settings_controller(const window_parts &parts, lighting_page_port *light, QObject *parent);

    PerformanceView *performance_page() const { return m_performance; }
    battery_control_view *battery_page() const { return m_battery; }
    DeskControlView *desk_page() const { return m_desk; }

    // The performance page loads the shown mouse's active profile.
    void setPerformanceView();
    // A device choice showed the pages: the mouse's performance page, with its skin.
    void device_pages_shown(int type, const page_visibility::DeviceChoice &choice);
    // A sub-page of the top menu showed.
    void sub_page_shown(const page_visibility::SubPageRow &row);
    void skin_changed(int which, bool on);

public slots:
    void performanceView_applied_function(const QVector<int> &values);
    void SetProfileDPICallBack_mouse_function(int profile, int stage);
    void emitgetBatteryValue_function();
    void emitApplyValue_function(int sleepStep, int powerStep);
    void Set_BatteryValue(int percent);
    void Set_SleepTime(int step);
    void Set_BatteryLow(int step);
    // The desk page's APPLY: target height and the two limits.
    void CalderDeskControlApply(int target, int upper, int lower);

signals:
    // To the wireless mouse's battery page.
    void Batery_setBatteryValue(int percent);
    void Batery_setSleepValue(int step);
    void Batery_setPowerValue(int step);
    void Batery_update_start();
    void Batery_update_stop();

private:
    void make_mouse_pages();
    void make_desk_page();

    window_parts m_parts;
    // Null once the window has deleted the page.
    QPointer<lighting_page_port> m_light;
    PerformanceView *m_performance = nullptr;
    battery_control_view *m_battery = nullptr;
    DeskControlView *m_desk = nullptr;
};
