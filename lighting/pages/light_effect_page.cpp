#include "lighting/pages/light_effect_page.h"

#include "lighting/pages/calder_keyboard/light_effect_view_CalderKeyboard.h"
#include "lighting/pages/calder_mouse_wifi/light_effect_view_CalderMouseWIFI.h"
#include "lighting/pages/device_type_sets.h"
#include "lighting/pages/moravel_mouse/light_effect_view_MoravelMouse.h"
#include "lighting/pages/tarsis/light_effect_view_tarsis.h"
#include "lighting/pages/tarsisgt/light_effect_view_tarsisgt.h"
#include "lighting/pages/tarsismouse/light_effect_view_tarsismouse.h"
#include "lighting/pages/devices/device_effect_pages.h"
#include "lighting/pages/z7/light_effect_view_z7.h"

namespace kv::pages {

light_effect_page::light_effect_page(int deviceType, QWidget *parent) : QWidget(parent), m_type(deviceType) {}

light_effect_page::~light_effect_page() = default;

namespace {

template <class Page>
light_effect_page *make_page(QWidget *parent)
{
    return new Page(parent);
}

struct PageMaker {
    int type;
    light_effect_page *(*make)(QWidget *parent);
};

// One row per device type with an effect page of its own; the others get the
// plain page.
const PageMaker kPageMakers[] = {
    {0, &make_page<light_effect_view_z7>},
    {1, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_tarsis(parent); }},
    {5, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_tarsisgt(parent); }},
    {6, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_tarsismouse(parent); }},
    {13, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_MoravelMouse(parent); }},
    {14, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_CalderMouseWIFI(parent); }},
    {12, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_CalderKeyboard(parent); }},
    {2, &make_page<light_effect_view_kvrdisk>},
    {3, &make_page<light_effect_view_headsetstand>},
    {4, &make_page<light_effect_view_mousepad>},
    {7, &make_page<light_effect_view_ZaZivevUre>},
    {8, &make_page<light_effect_view_WirraPro>},
    {9, &make_page<light_effect_view_R540mousepad>},
    {16, &make_page<light_effect_view_calder_headset_stand>},
    {17, &make_page<light_effect_view_moravelBungee>},
    {18, &make_page<light_effect_view_moravelmousepad>},
    {19, &make_page<light_effect_view_CalderDesk>},
    {20, &make_page<light_effect_view_CalderHeadset>},
};

} // namespace

PageFactory default_page_factory()
{
    return [](int type, QWidget *parent) -> light_effect_page * {
        if (!types::kPaged.has(type))
            return nullptr;
        for (const PageMaker &m : kPageMakers) {
            if (m.type == type && m.make)
                return m.make(parent);
        }
        return new light_effect_page(type, parent);
    };
}

} // namespace kv::pages
