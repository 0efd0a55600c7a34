// The lighting feature: the lighting page made and placed, and the device
// commands of the key pages and the remote parties relayed to it.
#include "app/lighting_controller.h"

#include "app/lighting_page_adapter.h"
#include "app/lighting_page_deps.h"
#include "app/page_stack.h"
#include "app/quelmar_services.h"
#include "core/session.h"
#include "lighting/pages/light_control_view.h"
#include "core/type_set.h"

#include <QByteArray>
#include <QDebug>
#include <QWidget>

// The port comes from the factory in services when one is set, and a null result is accepted;
// otherwise the program's own view is wrapped in an adapter. In that second case the view and the
// adapter both have the window as parent, so they go with it unless close_page() deletes them
// first.
lighting_controller::lighting_controller(const window_parts &parts, IsConnected connected, QObject *parent)
    : QObject(parent), m_parts(parts), m_connected(std::move(connected))
{
    QWidget *window = parts.window;
    if (parts.services->lighting_page)
        m_light = parts.services->lighting_page(window, *parts.session);
    else {
        m_light = new lighting_page_adapter(
            new kv::pages::light_control_view(window, program_lighting_deps(*parts.session)), window);
    }
    QWidget *page = m_light ? m_light->widget() : nullptr;
    if (page) {
        // The place is fixed in the parent's coordinates: x 230 to 1189 and y 140 to 769.
        page->setGeometry(230, 140, 960, 630);
        // A child widget that is not hidden explicitly would appear together with its window.
        page->hide();
    }
    parts.pages->set(page_visibility::Page::Lighting, page);
}

lighting_controller::~lighting_controller() = default;

void lighting_controller::close_page()
{
    // With m_light null, later visibility, relay and broadcast calls no longer reach a page; a
    // repeated close deletes null, which has no effect.
    delete m_light;
    m_light = nullptr;
    m_parts.pages->set(page_visibility::Page::Lighting, nullptr);
}

void lighting_controller::set_page_visible(bool visible)
{
    if (m_light && m_light->widget())
        m_light->widget()->setVisible(visible);
}

void lighting_controller::main_setting_razer_flag_function(bool on)
{
    qDebug() << "main_setting_razer_flag_function()" << on;
    if (!m_light)
        return;
    lighting_page_port::ConnectedTypes connected{};
    for (int type = 0; type < kv_catalogue::kTypeCount; ++type)
        connected[type] = m_connected(type);
    m_light->broadcast_switch(connected, on);
}

void lighting_controller::relay(int type, unsigned char *command)
{
    // The set is tested before the type indexes kDevices, so a type outside it is dropped without
    // a log line.
    if (kRelayTypes.has(type))
        forward(kv_catalogue::kDevices[std::size_t(type)].name, type, command);
}

void lighting_controller::forward(const char *name, int type, unsigned char *command)
{
    // Only the first five bytes are logged, as hex pairs such as 04 01 00 00 00; a null command
    // logs the name alone and is not sent.
    qDebug().noquote() << name
                       << QByteArray(reinterpret_cast<const char *>(command), command ? 5 : 0).toHex(' ');
    if (m_light && command)
        m_light->send_usb_cmd(type, command);
}

namespace {

// The types a command for "every device" reaches, in type order: their model
// rows say so.
constexpr kv_catalogue::TypeSet kFanOut =
    kv_catalogue::TypeSet::where([](const kv_catalogue::ModelRow &row) { return row.has(kv_catalogue::ModelFlag::EveryDevice); });

} // namespace

void lighting_controller::connect_sand_cmd_function_all(unsigned char *command)
{
    qDebug() << "connect_sand_cmd_function_all()";
    for (int type : kFanOut)
        if (m_connected(type))
            forward(kv_catalogue::kDevices[std::size_t(type)].name, type, command);
}

void lighting_controller::send_exit_report_all(unsigned char *command)
{
    qDebug() << "send_exit_report_all()";
    if (!m_light || !command)
        return;
    // This goes straight to the port instead of through forward(), so the report's bytes are not
    // logged per device.
    for (int type : kFanOut)
        if (m_connected(type))
            m_light->send_exit_report(type, command);
}

void lighting_controller::connect_sand_cmd_function_switchType(unsigned char *command)
{
    // The type is read at the moment of the call; one outside kFanOut is logged and then dropped,
    // and m_connected is not asked.
    const int type = m_parts.session->shown_type();
    qDebug() << "connect_sand_cmd_function_switchType()" << type;
    if (kFanOut.has(type))
        forward(kv_catalogue::kDevices[std::size_t(type)].name, type, command);
}
