#include "lighting/pages/light_effect_page.h"

#include "lighting/pages/device_type_sets.h"
#include "lighting/pages/devices/device_picture_page.h"
#include "lighting/pages/keyboards/keyboard_picture_page.h"
#include "pictures/devices/device_views.h"
#include "pictures/keyboard_views.h"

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
    {1, &make_keyboard_picture_page<keyboard_tarsis_view>},
    {5, &make_keyboard_picture_page<keyboard_tarsisgt_view>},
    {12, &make_keyboard_picture_page<keyborad_CalderKB_view>},
    {2, &make_device_picture_page<kvrdisk_view>},
    {3, &make_device_picture_page<headsetstand_view>},
    {4, &make_device_picture_page<keyboard_mousepad_view>},
    {7, &make_device_picture_page<keyboard_ZaZivevUre_view>},
    {9, &make_device_picture_page<keyboard_R540mousepad_view>},
    {14, &make_device_picture_page<Keyboard_CalderMouseWireless_view>},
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
