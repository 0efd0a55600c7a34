// The keys feature's side of the mice's button-assignment pages: the three
// pages created hidden at start-up, their mouse signals passed to the lighting
// page, the mice's click reports run as launches, and the pages told of the
// firmware's report and the wireless mouse's connection.
#include "app/keys_controller.h"
#include "app/lighting_page_port.h"
#include "app/page_stack.h"
#include "core/device_models.h"
#include "core/readini.h"
#include "core/session.h"
#include "keys/assign/home_view_mice.h"
#include "transport/usb_process_state.h"

#include <QDebug>

namespace {

using kv_catalogue::KeyPage;
using kv_catalogue::type_of_key_page;
constexpr int kWirelessMouse = type_of_key_page(KeyPage::WirelessMouse);

// Pairs a mouse type with the function that makes its page. Lambdas without captures convert to
// this plain pointer, and the base class return type lets one loop create three different classes.
struct MouseAssignPage {
    int type;
    home_view_mouse_assign *(*make)(readini &store, const kv::Session &session, QWidget *parent);
};

// In the order of creation.
constexpr MouseAssignPage kMouseAssignPages[] = {
    {type_of_key_page(KeyPage::TarsisMouse), [](readini &s, const kv::Session &n, QWidget *p) -> home_view_mouse_assign * { return new home_view_trsmouse(s, n, p); }},
    {kWirelessMouse, [](readini &s, const kv::Session &n, QWidget *p) -> home_view_mouse_assign * { return new home_view_CalderMouseWIFI(s, n, p); }},
    {type_of_key_page(KeyPage::WiredMouse), [](readini &s, const kv::Session &n, QWidget *p) -> home_view_mouse_assign * { return new home_view_moravelmouse(s, n, p); }},
};
// m_mouse_assign has kMouseAssignPageCount entries and is indexed in step with this table, so
// adding a row without raising the count stops the build instead of writing past the array.
static_assert(std::size(kMouseAssignPages) == keys_controller::kMouseAssignPageCount);

} // namespace

// The index of the matching table row is also the page's index in m_mouse_assign. Before
// make_mouse_pages() the entries are null, so even a known type gives null then.
home_view_mouse_assign *keys_controller::mouse_assign_page(int type) const
{
    for (std::size_t i = 0; i < std::size(kMouseAssignPages); ++i)
        if (kMouseAssignPages[i].type == type)
            return m_mouse_assign[i];
    return nullptr;
}

void keys_controller::make_mouse_pages()
{
    for (std::size_t i = 0; i < std::size(kMouseAssignPages); ++i) {
        home_view_mouse_assign *page = kMouseAssignPages[i].make(*m_parts.store, *m_parts.session, m_parts.window);
        page->setGeometry(230, 140, 960, 620);
        page->hide();
        m_mouse_assign[i] = page;
    }
}

// Wires both directions: the pages' edits go to the lighting page, and its click reports come back
// to the page of the mouse type. make_mouse_pages() must have run, since the loop connects each
// entry untested.
void keys_controller::connect_mouse_pages()
{
    using P = home_view_mouse_assign;
    // The lambdas capture this raw pointer. The lighting page is also the context object of their
    // connections, so Qt removes them when it is deleted and the pointer is not used afterwards.
    lighting_page_port *light = m_light;
    if (!light)
        return;
    // The three pages share the same handlers, and the calls pass on no device type, only what the
    // signal carried.
    for (home_view_mouse_assign *page : m_mouse_assign) {
        connect(page, &P::home_view_SingleKey, light, [light](int button, int code) {
            qDebug() << "connect_mouse_home_view_SingleKey_function()" << button << code;
            light->mouse_single_key(button, code);
        });
        connect(page, &P::home_view_mouse_WriteMouse, light, [light] {
            qDebug() << "connect_mouse_home_view_WriteMouse_function()";
            light->mouse_write();
        });
        connect(page, &P::home_view_mouse_macro, light,
                [light](int button, int mode, const MouseKeyEvents &events, int repeat) {
                    qDebug() << "connect_mouse_home_view_mouse_macro_function()" << button << mode << events.size()
                             << repeat;
                    light->mouse_macro(button, mode, events, repeat);
                });
        connect(page, &P::home_view_mouse_change_profile, light, [light](int profile) {
            qDebug() << "connect_mouse_home_view_mouse_change_profile_function()" << profile;
            light->mouse_change_profile(profile);
        });
        connect(page, &P::home_view_mouse_reset, light, [light](int profile) {
            qDebug() << "connect_mouse_home_view_mouse_reset_function()" << profile;
            light->mouse_reset_profile(profile);
        });
    }
    // A mouse's click report of a button: its page runs the button's launch.
    connect(light, &lighting_page_port::light_cmd_mouse_key_flag, this,
            [this](int code) { start_mouse_launch(type_of_key_page(KeyPage::TarsisMouse), code); });
    // Each mouse has a signal of its own that carries just a code, so the type is bound here to
    // let start_mouse_launch() serve all three.
    connect(light, &lighting_page_port::light_cmd_CalderMouseW_key_flag, this,
            [this](int code) { start_mouse_launch(kWirelessMouse, code); });
    connect(light, &lighting_page_port::light_cmd_moravelmouse_key_flag, this,
            [this](int code) { start_mouse_launch(type_of_key_page(KeyPage::WiredMouse), code); });
}

// Turns the type back into its page, which looks after the launch itself; a type without a page is
// only logged.
void keys_controller::start_mouse_launch(int type, int code)
{
    qDebug() << "mouse key flag" << type << code;
    if (home_view_mouse_assign *page = mouse_assign_page(type))
        page->home_start_function_by_key(code);
}

// Brings a mouse's page up to date once its firmware is known. While an update is due the page is
// left as it was, and types without a mouse page are ignored.
void keys_controller::mouse_firmware_reported(int type, bool updateDue)
{
    home_view_mouse_assign *page = mouse_assign_page(type);
    if (!page || updateDue)
        return;
    const kv::Session &session = *m_parts.session;
    // The read call below takes no profile, so the page is given the session's profile number and
    // name first.
    page->set_profile_info(session.profile_number(type), session.profile_name(type));
    page->home_macro_array_cmd_read_function();
    // Only the wireless mouse's page is told of the connection here; the flag fills the same
    // parameter as absent does in mouse_wireless_state().
    if (type == kWirelessMouse)
        page->wireless_state_function(usb_state::cable_flag());
}

// The state is handed straight on and not stored, so a call made before the page exists has no
// later effect.
void keys_controller::mouse_wireless_state(bool absent)
{
    if (home_view_mouse_assign *page = mouse_assign_page(kWirelessMouse))
        page->wireless_state_function(absent);
}
