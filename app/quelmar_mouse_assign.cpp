// The main window's side of the mice's button-assignment pages: the three
// pages created hidden at start-up, their mouse signals wired to the window's
// mouse slots, the mice's click reports run as launches, and the pages told
// of the firmware's report and the wireless mouse's connection. When they
// show, and the profile and skin changes, are the switchboard's
// (quelmar_pages.cpp).
#include "app/lighting_page_port.h"
#include "app/quelmar.h"
#include "core/readini.h"
#include "core/device_models.h"
#include "core/singleton_profiledata.h"
#include "keys/assign/home_view_mice.h"
#include "transport/usb_process_state.h"

#include <QDebug>

namespace {

using kv_catalogue::KeyPage;
using kv_catalogue::type_of_key_page;
// Worked out from the model table at compile time; the page table and the wireless lookups below
// share it, so they cannot disagree on the type.
constexpr int kWirelessMouse = type_of_key_page(KeyPage::WirelessMouse);

// A row ties a device type to the function that creates its page. The lambdas name the base class
// as return type because a lambda converts to this pointer type only when the signatures match
// exactly.
struct MouseAssignPage {
    int type;
    home_view_mouse_assign *(*make)(readini &store, QWidget *parent);
};

// In the order of creation.
constexpr MouseAssignPage kMouseAssignPages[] = {
    {type_of_key_page(KeyPage::TarsisMouse), [](readini &s, QWidget *p) -> home_view_mouse_assign * { return new home_view_trsmouse(s, p); }},
    {kWirelessMouse, [](readini &s, QWidget *p) -> home_view_mouse_assign * { return new home_view_CalderMouseWIFI(s, p); }},
    {type_of_key_page(KeyPage::WiredMouse), [](readini &s, QWidget *p) -> home_view_mouse_assign * { return new home_view_moravelmouse(s, p); }},
};
// Rows and m_mouse_assign slots are paired by index, so a new row needs kMouseAssignPageCount
// raised with it, or the build stops here.
static_assert(std::size(kMouseAssignPages) == Quelmar::kMouseAssignPageCount);

} // namespace

// Finds the row of the type and returns the page in the slot of the same index: the wireless type
// matches row 1 and gives m_mouse_assign[1]. The slots are filled by init_mouse_assign_pages(),
// which has to run first.
home_view_mouse_assign *Quelmar::mouse_assign_page(int type) const
{
    for (std::size_t i = 0; i < std::size(kMouseAssignPages); ++i)
        if (kMouseAssignPages[i].type == type)
            return m_mouse_assign[i];
    // The type has no row, so callers must check for null.
    return nullptr;
}

// Must run before connect_mouse_assign_pages(), which connects the pointers stored here.
void Quelmar::init_mouse_assign_pages()
{
    for (std::size_t i = 0; i < std::size(kMouseAssignPages); ++i) {
        home_view_mouse_assign *page = kMouseAssignPages[i].make(*store, this);
        page->setGeometry(230, 140, 960, 620);
        // Qt shows child widgets together with their parent unless they were hidden explicitly.
        page->hide();
        m_mouse_assign[i] = page;
    }
}

// Call it once: Qt would deliver each signal twice after a second round of connects. The pages
// share the same slots.
void Quelmar::connect_mouse_assign_pages()
{
    using P = home_view_mouse_assign;
    for (home_view_mouse_assign *page : m_mouse_assign) {
        connect(page, &P::home_view_SingleKey, this, &Quelmar::connect_mouse_home_view_SingleKey_function);
        connect(page, &P::home_view_mouse_WriteMouse, this, &Quelmar::connect_mouse_home_view_WriteMouse_function);
        connect(page, &P::home_view_mouse_macro, this, &Quelmar::connect_mouse_home_view_mouse_macro_function);
        connect(page, &P::home_view_mouse_change_profile, this,
                &Quelmar::connect_mouse_home_view_mouse_change_profile_function);
        connect(page, &P::home_view_mouse_reset, this, &Quelmar::connect_mouse_home_view_mouse_reset_function);
    }
    // The click reports come from the lighting page, which is checked only at this moment; one
    // created later would not be wired.
    if (m_light) {
        connect(m_light, &lighting_page_port::light_cmd_mouse_key_flag, this,
                &Quelmar::light_cmd_mouse_key_flag_function);
        connect(m_light, &lighting_page_port::light_cmd_CalderMouseW_key_flag, this,
                &Quelmar::light_cmd_CalderrMouseW_key_flag_function);
        connect(m_light, &lighting_page_port::light_cmd_moravelmouse_key_flag, this,
                &Quelmar::light_cmd_CalderrMouse_key_flag_function);
    }
}

// Passes the click code to the page of type 6, which runs the launch assigned to it.
void Quelmar::light_cmd_mouse_key_flag_function(int code)
{
    qDebug() << "light_cmd_mouse_key_flag_function()" << code;
    if (home_view_mouse_assign *page = mouse_assign_page(6))
        page->home_start_function_by_key(code);
}

void Quelmar::light_cmd_CalderrMouseW_key_flag_function(int code)
{
    qDebug() << "light_cmd_CalderrMouseW_key_flag_function()" << code;
    if (home_view_mouse_assign *page = mouse_assign_page(kWirelessMouse))
        page->home_start_function_by_key(code);
}

// Receives light_cmd_moravelmouse_key_flag and looks up the page by type 13, not by the wireless
// type.
void Quelmar::light_cmd_CalderrMouse_key_flag_function(int code)
{
    qDebug() << "light_cmd_CalderrMouse_key_flag_function()" << code;
    if (home_view_mouse_assign *page = mouse_assign_page(13))
        page->home_start_function_by_key(code);
}

// Fills the page from the profile record once the firmware has reported. Types without a mouse
// page are ignored, and with an update due the page is left untouched.
void Quelmar::mouse_assign_firmware_reported(int type, bool updateDue)
{
    home_view_mouse_assign *page = mouse_assign_page(type);
    if (!page || updateDue)
        return;
    auto *record = Singleton_ProfileData::getInstance();
    page->set_profile_info(record->getProfileNumber(type), record->getProfileName(type));
    page->home_macro_array_cmd_read_function();
    // Only the wireless page is given a connection state here, read at the time of the report;
    // later changes arrive through mouse_assign_wireless_state().
    if (type == kWirelessMouse)
        page->wireless_state_function(usb_state::cable_flag());
}

void Quelmar::mouse_assign_wireless_state(bool absent)
{
    if (home_view_mouse_assign *page = mouse_assign_page(kWirelessMouse))
        page->wireless_state_function(absent);
}
