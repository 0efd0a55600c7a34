// The main window's side of the keyboards' KEY ASSIGNMENT pages: created
// hidden at start-up, their commands and pauses forwarded to the keyboard of
// their type, the keyboards' slot arrays and launch keys handed back, and the
// page of the current keyboard shown for the key-assignment view.
#include "app/lighting_page_port.h"
#include "app/main_menu.h"
#include "app/quelmar.h"
#include "core/singleton_profiledata.h"
#include "keys/assign/home_view_keyboards.h"

#include <QDebug>

namespace {

using Forwarder = void (Quelmar::*)(unsigned char *);

struct KeyPageRow {
    int type;
    Forwarder forwarder;
};

// The keyboards' pages in their order of creation, with their forwarders.
const KeyPageRow kKeyPages[] = {
    {1, &Quelmar::connect_sand_cmd_function_trs},
    {5, &Quelmar::connect_sand_cmd_function_trsgt},
    {12, &Quelmar::connect_sand_cmd_function_CalderKeyboard},
};

} // namespace

void Quelmar::init_keyboard_assign_pages()
{
    kv::ProgramStarter *starter = m_services.program_starter;
    kv_assign::UrlOpener *opener = m_services.url_opener;
    m_home = new home_view(*store, starter, opener, this);
    m_home_trs = new home_view_trs(*store, starter, opener, this);
    m_home_calder = new home_view_Calder(*store, starter, opener, this);
    for (const KeyPageRow &row : kKeyPages) {
        keyboard_assign_page *page = keyboard_assign_page_of(row.type);
        page->setGeometry(230, 140, 960, 620);
        page->hide();
    }
}

keyboard_assign_page *Quelmar::keyboard_assign_page_of(int type) const
{
    switch (type) {
    case 1: return m_home;
    case 5: return m_home_trs;
    case 12: return m_home_calder;
    default: return nullptr;
    }
}

void Quelmar::connect_keyboard_assign_pages()
{
    for (const KeyPageRow &row : kKeyPages) {
        keyboard_assign_page *page = keyboard_assign_page_of(row.type);
        connect(page, &keyboard_assign_page::home_view_sand_cmd, this, row.forwarder);
        const int type = row.type;
        connect(page, &keyboard_assign_page::home_view_sand_pause, this, [this, type](int ms) {
            qDebug() << "keyboard command pause" << type << ms;
            if (m_light)
                m_light->send_usb_pause(type, ms);
        });
    }
}

void Quelmar::show_keyboard_assign_page(int page)
{
    const int current = Singleton_ProfileData::getInstance()->getNowUseDeviceCount();
    keyboard_assign_page *shown = page == main_menu::kCustomize ? keyboard_assign_page_of(current) : nullptr;
    for (const KeyPageRow &row : kKeyPages)
        if (keyboard_assign_page *p = keyboard_assign_page_of(row.type); p != shown)
            p->hide();
    if (!shown)
        return;
    shown->show();
    shown->raise();
    shown->setFocus();
    shown->re_set_macro_file();
}
