#include "lighting/pages/light_effect_page.h"

#include "lighting/pages/calder_keyboard/light_effect_view_CalderKeyboard.h"
#include "lighting/pages/calder_mouse_wifi/light_effect_view_CalderMouseWIFI.h"
#include "lighting/pages/device_type_sets.h"
#include "lighting/pages/moravel_mouse/light_effect_view_MoravelMouse.h"
#include "lighting/pages/tarsis/light_effect_view_tarsis.h"
#include "lighting/pages/tarsisgt/light_effect_view_tarsisgt.h"
#include "lighting/pages/tarsismouse/light_effect_view_tarsismouse.h"
#include "lighting/pages/devices/device_picture_page.h"
#include "pictures/devices/device_views.h"

namespace kv::pages {

light_effect_page::light_effect_page(int deviceType, QWidget *parent) : QWidget(parent), m_type(deviceType) {}

light_effect_page::~light_effect_page() = default;

namespace {

struct PageMaker {
    int type;
    light_effect_page *(*make)(QWidget *parent);
};

// One row per device type with an effect page of its own; the others get the
// plain page.
const PageMaker kPageMakers[] = {
    {1, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_tarsis(parent); }},
    {5, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_tarsisgt(parent); }},
    {6, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_tarsismouse(parent); }},
    {13, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_MoravelMouse(parent); }},
    {14, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_CalderMouseWIFI(parent); }},
    {12, [](QWidget *parent) -> light_effect_page * { return new light_effect_view_CalderKeyboard(parent); }},
    {2, &make_device_picture_page<kvrdisk_view>},
    {3, &make_device_picture_page<headsetstand_view>},
    {4, &make_device_picture_page<keyboard_mousepad_view>},
    {7, &make_device_picture_page<keyboard_ZaZivevUre_view>},
    {9, &make_device_picture_page<keyboard_R540mousepad_view>},
    {16, &make_device_picture_page<calder_headset_stand_view>},
    {17, &make_device_picture_page<keyboard_moravelBungee_view>},
    {18, &make_device_picture_page<keyboard_moravelmousepad_view>},
    {19, &make_device_picture_page<keyboard_CalderDesk_view>},
    {20, &make_device_picture_page<Calder_headset_view>},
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
