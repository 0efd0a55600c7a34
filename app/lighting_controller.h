#pragma once
// The main window's lighting feature: the lighting control page (through its
// port), its place among the switched pages, the device commands the other
// features relay to the devices through it, and the settings page's
// lighting-broadcast switch.
#include "app/lighting_page_port.h"
#include "app/window_parts.h"

#include <QObject>

#include <functional>

class lighting_controller : public QObject
{
    Q_OBJECT
public:
    // Whether a device of the type is connected now.
    using IsConnected = std::function<bool(int type)>;

    lighting_controller(const window_parts &parts, IsConnected connected, QObject *parent);
    ~lighting_controller() override;

    // The page's port (null: a window built without a lighting page).
    lighting_page_port *port() const { return m_light; }
    void set_page_visible(bool visible);
    // The port is deleted: the command objects stop using their handles.
    void close_page();

    // A device command for the type (1, 3, 4, 5, 6, 12, 13; others are dropped).
    void relay(int type, unsigned char *command);
    // Device commands of the key pages and the remote parties, by type.
    void connect_sand_cmd_function_trs(unsigned char *command);
    void connect_sand_cmd_function_trsgt(unsigned char *command);
    void connect_sand_cmd_function_CalderKeyboard(unsigned char *command);
    void connect_sand_cmd_function_trsmouse(unsigned char *command);
    void connect_sand_cmd_function_CalderMouse(unsigned char *command);
    void connect_sand_cmd_function_headset(unsigned char *command);
    void connect_sand_cmd_function_mousepad(unsigned char *command);
    // A command for every connected device that such commands reach.
    void connect_sand_cmd_function_all(unsigned char *command);
    // The exit report to every connected device that a command for every
    // device reaches, in that order: each one's last report.
    void send_exit_report_all(unsigned char *command);
    // A command for the device whose pages are shown.
    void connect_sand_cmd_function_switchType(unsigned char *command);

public slots:
    // The settings page's lighting-broadcast switch.
    void main_setting_razer_flag_function(bool on);

private:
    void forward(const char *name, int type, unsigned char *command);

    window_parts m_parts;
    IsConnected m_connected;
    lighting_page_port *m_light = nullptr;
};
