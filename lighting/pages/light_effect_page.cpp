#include "lighting/pages/light_effect_page.h"

#include "lighting/pages/device_type_sets.h"
#include "lighting/pages/light_cmd_models.h"

#include "core/session.h"

namespace kv::pages {

light_effect_page::light_effect_page(int deviceType, QWidget *parent) : QWidget(parent), m_type(deviceType) {}

light_effect_page::~light_effect_page() = default;

PageFactory default_page_factory(const kv::Session &session)
{
    return [session](int type, QWidget *parent) -> light_effect_page * {
        if (!types::kPaged.has(type))
            return nullptr;
        // A model's own page is named by its maker row; the others get the plain page.
        const CmdModelRow *row = cmd_model_row(type);
        if (row && row->page.make)
            return row->page.make(session, parent);
        return new light_effect_page(type, parent);
    };
}

} // namespace kv::pages
