// The main window's side of the keyboards' KEY ASSIGNMENT pages: created
// hidden at start-up, their pauses passed to the keyboard of their type, the
// keyboards' slot arrays and launch keys handed back. Their commands and when
// they show are the switchboard's (quelmar_pages.cpp).
#include "app/lighting_page_port.h"
#include "app/quelmar.h"
#include "core/type_set.h"
#include "keys/assign/home_view_keyboards.h"

#include <QDebug>

namespace {

using kv_catalogue::KeyPage;

// The keyboards with a key page of their own, in type order (their order of creation).
constexpr kv_catalogue::TypeSet kKeyboardTypes = kv_catalogue::TypeSet::where(
    [](const kv_catalogue::ModelRow &row) { return kv_catalogue::is_keyboard_page(row.keyPage); });

} // namespace

void Quelmar::init_keyboard_assign_pages()
{
    kv::ProgramStarter *starter = m_services.program_starter;
    kv_assign::UrlOpener *opener = m_services.url_opener;
    m_home = new home_view(*store, starter, opener, this);
    m_home_trs = new home_view_trs(*store, starter, opener, this);
    m_home_calder = new home_view_Calder(*store, starter, opener, this);
    for (int type : kKeyboardTypes) {
        keyboard_assign_page *page = keyboard_assign_page_of(type);
        page->setGeometry(230, 140, 960, 620);
        page->hide();
    }
}

keyboard_assign_page *Quelmar::keyboard_assign_page_of(int type) const
{
    switch (kv_catalogue::key_page_of(type)) {
    case KeyPage::Tarsis: return m_home;
    case KeyPage::TarsisGt: return m_home_trs;
    case KeyPage::Calder: return m_home_calder;
    default: return nullptr;
    }
}

void Quelmar::connect_keyboard_assign_pages()
{
    for (int type : kKeyboardTypes) {
        keyboard_assign_page *page = keyboard_assign_page_of(type);
        connect(page, &keyboard_assign_page::home_view_sand_pause, this, [this, type](int ms) {
            qDebug() << "keyboard command pause" << type << ms;
            if (m_light)
                m_light->send_usb_pause(type, ms);
        });
    }
}
