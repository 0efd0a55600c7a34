#include "lighting/pages/light_effect_page.h"

#include "lighting/pages/device_type_sets.h"
#include "lighting/pages/keyboards/keyboard_picture_page.h"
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
