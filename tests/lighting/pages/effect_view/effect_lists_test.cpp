// The pages with an effect list of their own: each entry offers an effect
// its device runs, and shows that effect's panel.
#include "effect_view_fixture.h"

#include "core/device_traits.h"
#include "lighting/pages/effect_bindings.h"
#include "lighting/pages/light_effect_page.h"
#include "lighting/pages/panels/effect_panel.h"

namespace effect_view_test {
namespace {

// Builds the factory's page for each device type in the catalogue and, where that page has an
// effect list, walks through its rows. Each selection must make the page report a mode, which is
// turned into a system mode id for that type. That id must be one the type runs, appear once in
// the list and have its panel visible on the page. Pages without a list are passed over, so a
// minimum count guards against an empty run.
class EffectListsTest : public EffectViewTest {};

std::unique_ptr<light_effect_view> page_of(const kv::Session &session, int type)
{
    return std::unique_ptr<light_effect_view>(
        dynamic_cast<light_effect_view *>(kv::pages::default_page_factory(session)(type, nullptr)));
}

TEST_F(EffectListsTest, EveryEntryIsAnEffectOfItsDeviceAndShowsItsPanel)
{
    int pages = 0;
    for (int type = 0; type < kv_catalogue::kTypeCount; ++type) {
        auto page = page_of(session, type);
        if (!page || !page->effect_list())
            continue;
        ++pages;
        SCOPED_TRACE(type);
        page->show();
        QComboBox *list = page->effect_list();
        ASSERT_GT(list->count(), 0);
        QSignalSpy chosen(page.get(), &light_effect_view::effect_control_count);
        // A QComboBox emits nothing when its index is set to the value it already has, so the walk
        // starts from the last row to make row 0 a change.
        list->setCurrentIndex(list->count() - 1);
        QSet<int> seen;
        for (int row = 0; row < list->count(); ++row) {
            chosen.clear();
            list->setCurrentIndex(row);
            ASSERT_FALSE(chosen.isEmpty()) << "row " << row;
            const int id = kv::pages::system_mode_id(type, chosen.last().at(0).toInt());
            EXPECT_TRUE(kv::pages::type_runs_effect(type, id)) << "row " << row << " offers mode id " << id;
            EXPECT_FALSE(seen.contains(id)) << "mode id " << id << " offered twice";
            seen.insert(id);
            kv::effects::EffectPanel *panel = page->effect_panel(id);
            ASSERT_NE(panel, nullptr) << "row " << row << " has no panel of mode id " << id;
            EXPECT_TRUE(panel->isVisibleTo(page.get())) << "row " << row;
        }
    }
    // The keyboards without an edge, the mice and the devices.
    EXPECT_GE(pages, 15);
}

} // namespace
} // namespace effect_view_test
