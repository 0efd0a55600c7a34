// The keys and macros feature: the keyboards' KEY ASSIGNMENT pages created
// hidden at start-up, their pauses passed to the keyboard of their type, the
// keyboards' slot arrays and launch keys handed back; the macro page; the
// ports the switchboard drives the six key pages through, and their device
// commands relayed to the lighting page.
#include "app/keys_controller.h"

#include "app/lighting_controller.h"
#include "app/lighting_page_port.h"
#include "app/page_adapters.h"
#include "app/page_stack.h"
#include "app/page_visibility_table.h"
#include "app/quelmar_services.h"
#include "core/device_traits.h"
#include "core/readini.h"
#include "core/type_set.h"
#include "keys/assign/home_view_keyboards.h"
#include "keys/assign/home_view_mouse_assign.h"
#include "keys/assign/macro_control_view.h"

#include <QDebug>

namespace {

using kv_catalogue::KeyPage;
using page_visibility::Page;

// The keyboards with a key page of their own, in type order (their order of creation).
constexpr kv_catalogue::TypeSet kKeyboardTypes = kv_catalogue::TypeSet::where(
    [](const kv_catalogue::ModelRow &row) { return kv_catalogue::is_keyboard_page(row.keyPage); });

// Gives the enum's number, so that a model's skin can be compared with the plain int
// skin_changed() receives.
int skin_flag(kv_catalogue::Skin skin)
{
    return static_cast<int>(skin);
}

// The key value of the keyboards' effect hot key.
constexpr int kHotKeyValue = 106;

} // namespace

// Only the keyboards' pages exist after this. The macro page, the mice's pages, m_lighting and the
// entries of m_key_pages stay null until finish() has run.
keys_controller::keys_controller(const window_parts &parts, QObject *parent) : QObject(parent), m_parts(parts)
{
    make_keyboard_pages();
}

// The order matters. m_light is set first because both connect functions read it and leave out
// their lighting connections when it is null. make_ports() comes last because its adapters wrap
// the keyboard and mouse pages made before it.
void keys_controller::finish(lighting_controller *lighting)
{
    m_lighting = lighting;
    m_light = lighting->port();
    QWidget *window = m_parts.window;
    m_macro = new macro_control_view(*m_parts.session, window);
    m_macro->setGeometry(230, 140, 960, 620);
    m_macro->hide();
    m_parts.pages->set(Page::Macro, m_macro);
    make_mouse_pages();
    connect_keyboard_pages();
    connect_mouse_pages();
    make_ports();
}

void keys_controller::make_keyboard_pages()
{
    kv::ProgramStarter *starter = m_parts.services->program_starter;
    kv_assign::UrlOpener *opener = m_parts.services->url_opener;
    readini &store = *m_parts.store;
    QWidget *window = m_parts.window;
    const kv::Session &session = *m_parts.session;
    m_home = new home_view(store, session, starter, opener, window);
    m_home_trs = new home_view_trs(store, session, starter, opener, window);
    m_home_calder = new home_view_Calder(store, session, starter, opener, window);
    // The three members must be set before this loop, since keyboard_assign_page_of() looks each
    // page up in them.
    for (int type : kKeyboardTypes) {
        keyboard_assign_page *page = keyboard_assign_page_of(type);
        page->setGeometry(230, 140, 960, 620);
        page->hide();
    }
}

// Goes by the key page the catalogue gives the type, so a mouse or a type without a key page falls
// to the default; callers have to test for null.
keyboard_assign_page *keys_controller::keyboard_assign_page_of(int type) const
{
    switch (kv_catalogue::key_page_of(type)) {
    case KeyPage::Tarsis: return m_home;
    case KeyPage::TarsisGt: return m_home_trs;
    case KeyPage::Calder: return m_home_calder;
    default: return nullptr;
    }
}

void keys_controller::connect_keyboard_pages()
{
    for (int type : kKeyboardTypes) {
        keyboard_assign_page *page = keyboard_assign_page_of(type);
        // The signal carries only the pause, so the type is bound in the capture. m_light is
        // tested at each call because the lighting page can be deleted while this controller lives
        // on.
        connect(page, &keyboard_assign_page::home_view_sand_pause, this, [this, type](int ms) {
            qDebug() << "keyboard command pause" << type << ms;
            if (m_light)
                m_light->send_usb_pause(type, ms);
        });
    }
    if (m_light) {
        connect(m_light, &lighting_page_port::light_cmd_trs_key_flag, this, &keys_controller::connect_key_start_function);
        connect(m_light, &lighting_page_port::light_cmd_trs_macro_array, this,
                &keys_controller::light_cmd_trs_macro_array_function);
    }
}

// Gives each row of kKeyPages a port from the first source that has one: the services' factory, an
// adapter around the type's keyboard page, or else an adapter around its mouse page. The
// switchboard's calls then treat keyboards and mice alike.
void keys_controller::make_ports()
{
    const quelmar_services &services = *m_parts.services;
    QWidget *window = m_parts.window;
    for (const page_visibility::KeyPageRow &row : page_visibility::kKeyPages) {
        // The factory is optional and may also return null for a single owner; in both cases the
        // built-in page is used.
        key_page_port *port = services.key_page ? services.key_page(row.owner, window) : nullptr;
        if (port) {
            // A port from the factory brings its own widget, so it is placed and hidden here as
            // the built-in pages were when they were made.
            if (QWidget *page = port->widget()) {
                page->setGeometry(230, 140, 960, 620);
                page->hide();
            }
        } else if (keyboard_assign_page *page = keyboard_assign_page_of(row.owner)) {
            port = new keyboard_page_adapter(row.owner, page, window);
        } else {
            port = new mouse_page_adapter(row.owner, mouse_assign_page(row.owner), *m_parts.session, window);
        }
        // The page's enum value is the index, here and in each lookup, so the pages in kKeyPages
        // must keep values from 0 to 5, the bounds of m_key_pages.
        m_key_pages[static_cast<size_t>(row.page)] = port;
        m_parts.pages->set(row.page, port->widget());
        // Commands are relayed under the type key_page_command_type() returns for the owner,
        // worked out once here and captured by value.
        const int type = key_page_command_type(row.owner);
        connect(port, &key_page_port::home_view_sand_cmd, this,
                [this, type](unsigned char *command) { m_lighting->relay(type, command); });
    }
}

// Null for a type without a row, and also for a type with one until make_ports() has filled the
// array.
key_page_port *keys_controller::key_page(int type) const
{
    const page_visibility::KeyPageRow *row = page_visibility::key_page_of(type);
    return row ? m_key_pages[static_cast<size_t>(row->page)] : nullptr;
}

void keys_controller::key_page_shown(int type, bool macroList)
{
    key_page_port *keys = key_page(type);
    if (keys && macroList)
        keys->re_set_macro_file();
}

bool keys_controller::slot_chosen(int type, int slot)
{
    key_page_port *keys = key_page(type);
    if (!keys)
        return false;
    keys->change_fw_profile(slot);
    return true;
}

// Mice are left out because mouse_firmware_reported() is where their pages are told to read their
// macros.
void keys_controller::profile_loaded(int type)
{
    key_page_port *keys = key_page(type);
    if (keys && !kv_catalogue::is_mouse_type(type))
        keys->read_fw_macro_and_set_array();
}

void keys_controller::profile_chosen(int type)
{
    // The row is looked up instead of the port because its resendsOnProfileChoice flag decides
    // whether the page hears of the choice.
    const page_visibility::KeyPageRow *row = page_visibility::key_page_of(type);
    if (row && row->resendsOnProfileChoice)
        m_key_pages[static_cast<size_t>(row->page)]->change_profile();
}

// Takes no type: the reset goes to the TarsisKeys port alone, whichever device is in use.
void keys_controller::reset_slot(int slot)
{
    m_key_pages[static_cast<size_t>(Page::TarsisKeys)]->set_fw_all_reset(slot);
}

void keys_controller::skin_changed(int which, bool on)
{
    // The key page of the model the edition belongs to wears its skin.
    for (const page_visibility::KeyPageRow &row : page_visibility::kKeyPages) {
        // Traits are read without a test, so an owner in kKeyPages must be a type the catalogue
        // knows. The loop goes on after a match, so pages whose owners share a skin change
        // together.
        const kv_catalogue::DeviceTraits *traits = kv_catalogue::device_traits(row.owner);
        if (skin_flag(traits->skin) == which)
            m_key_pages[static_cast<size_t>(row.page)]->setSkinView(on);
    }
}

// Uses the macro page and the ports directly, so finish() must have run. Which key pages follow is
// set by the retranslated flag of their rows.
void keys_controller::retranslate()
{
    m_macro->change_language();
    for (const page_visibility::KeyPageRow &row : page_visibility::kKeyPages)
        if (row.retranslated)
            m_key_pages[static_cast<size_t>(row.page)]->change_language();
}

void keys_controller::language_changed()
{
    // The macro page is null until finish(), so a language change between the constructor and
    // finish() passes it by.
    if (m_macro)
        m_macro->change_language();
    // One test covers both pages, as make_keyboard_pages() creates them together.
    if (m_home) {
        m_home->change_language();
        m_home_trs->change_language();
    }
}

void keys_controller::connect_key_start_function(int type, int key)
{
    qDebug() << "connect_key_start_function()" << type << key;
    // The key number packs a matrix position with 16 columns to a row: key 35 gives row 2 and
    // column 3.
    const int row = key / 16;
    const int column = key % 16;
    if (!m_light)
        return;
    // The effect hot key comes first.
    if (m_parts.session->last_key_value() == kHotKeyValue)
        m_light->hot_key_change_light_effect();
    m_light->start_function_by_key(type, key, row, column);
    // The key pages' launch assignments run only outside game mode.
    if (m_light->get_Device_Game_Mode(type))
        if (keyboard_assign_page *page = keyboard_assign_page_of(type))
            page->home_start_function_by_key(type, row, column);
}

// The report goes to the keyboard page of its type; for a type without one it is only logged.
void keys_controller::light_cmd_trs_macro_array_function(int type, const QByteArray &report)
{
    qDebug() << "light_cmd_trs_macro_array_function()" << type;
    if (keyboard_assign_page *page = keyboard_assign_page_of(type))
        page->home_macro_array_cmd_read_function(report);
}
