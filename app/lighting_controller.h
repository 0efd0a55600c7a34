#pragma once
// The main window's lighting feature: the lighting control page (through its
// port), its place among the switched pages, the device commands the other
// features relay to the devices through it, and the settings page's
// lighting-broadcast switch.
#include "app/lighting_page_port.h"
#include "app/window_parts.h"
#include "core/type_set.h"

#include <QObject>

#include <functional>

// The type whose command object a key page's device commands go to: the
// page's own model's, but the wireless mouse's page sends as the wired
// mouse's; -1 for a type without a key page.
constexpr int key_page_command_type(int owner)
{
    using kv_catalogue::KeyPage;
    const KeyPage page = kv_catalogue::is_device_type(owner) ? kv_catalogue::kModelRows[std::size_t(owner)].keyPage
                                                             : KeyPage::None;
    if (page == KeyPage::None)
        return -1;
    return kv_catalogue::type_of_key_page(page == KeyPage::WirelessMouse ? KeyPage::WiredMouse : page);
}
// The types the key pages send device commands to: a relay passes those on
// (logged under the model's name) and drops any other.
inline constexpr kv_catalogue::TypeSet kRelayTypes = kv_catalogue::TypeSet::where(
    [](const kv_catalogue::ModelRow &row) {
        for (const kv_catalogue::ModelRow &owner : kv_catalogue::kModelRows)
            if (key_page_command_type(owner.type) == row.type)
                return true;
        return false;
    });
static_assert(key_page_command_type(kv_catalogue::type_of_key_page(kv_catalogue::KeyPage::WirelessMouse)) >= 0,
              "the wireless mouse's page sends through the model owning the wired mouse's key page");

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

    // A device command of the key pages for the type: the types of
    // kRelayTypes get it, the others drop it.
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
