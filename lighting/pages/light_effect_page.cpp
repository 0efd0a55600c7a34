#include "lighting/pages/light_effect_page.h"

#include "lighting/pages/device_type_sets.h"

namespace kv::pages {

light_effect_page::light_effect_page(int deviceType, QWidget *parent) : QWidget(parent), m_type(deviceType) {}

light_effect_page::~light_effect_page() = default;

PageFactory default_page_factory()
{
    return [](int type, QWidget *parent) -> light_effect_page * {
        if (!types::kPaged.has(type))
            return nullptr;
        return new light_effect_page(type, parent);
    };
}

} // namespace kv::pages
