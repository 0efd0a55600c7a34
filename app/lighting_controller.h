#pragma once
// The main window's lighting feature: the lighting control page (through its
// port), its place among the switched pages, the device commands the other
// features relay to the devices through it, and the settings page's
// lighting-broadcast switch.
#include "app/lighting_page_port.h"
#include "app/window_parts.h"

#include <QObject>

#include <functional>

// The relay of each type the key pages send device commands to, by its log name.
struct lighting_relay {
    int type;
    const char *name;
};
inline constexpr lighting_relay kRelays[] = {
    {1, "connect_sand_cmd_function_trs()"},
    {5, "connect_sand_cmd_function_trsgt()"},
    {12, "connect_sand_cmd_function_CalderKeyboard()"},
    {6, "connect_sand_cmd_function_trsmouse()"},
    {13, "connect_sand_cmd_function_CalderMouse()"},
    {3, "connect_sand_cmd_function_headset()"},
    {4, "connect_sand_cmd_function_mousepad()"},
};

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

    // A device command of the key pages for the type: the types of kRelays
    // get it, the others drop it.
    void relay(int type, unsigned char *command);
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
