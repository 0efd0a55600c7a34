// The program's lighting port hands the effect change to the page, which drops
// an id the type cannot run; the remote operations the page does not offer
// yet do nothing.
#include "app/lighting_page_adapter.h"
#include "core/process_globals.h"
#include "lighting/pages/light_control_view.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using kv::pages::light_control_view;

TEST(LightingAdapterRemote, EffectChangeReachesThePageWhichDropsWhatTheTypeCannotRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString savedRoot = data_root;
    data_root = dir.path() + QStringLiteral("/KV_PREMIUM_Z7");
    {
        kv::pages::light_control_view_deps bare;
        bare.commands = [](int) { return std::unique_ptr<kv::pages::light_cmd_port>(); };
        bare.pages = [](int, QWidget *) -> kv::pages::light_effect_page * { return nullptr; };
        auto *page = new light_control_view(nullptr, std::move(bare));
        lighting_page_adapter adapter(page, nullptr);
        QSignalSpy applied(&adapter, &lighting_page_port::retuen_SYNC_Close_device);

        const int before = page->light_control_view_mode(13);
        adapter.socke_change_mode(13, 13);  // an edge effect on a mouse
        EXPECT_EQ(page->light_control_view_mode(13), before);
        EXPECT_TRUE(applied.isEmpty());

        adapter.socke_change_mode(13, 2);
        EXPECT_EQ(page->light_control_view_mode(13), 2);
        ASSERT_EQ(applied.size(), 1);
        EXPECT_EQ(applied.at(0).at(0).toInt(), 13);

        adapter.socke_change_mode_dir(2, 1);
        adapter.socke_effect_mode_set_function(2, 31);
        adapter.socke_change_plus_color(1, 2, 3);
        adapter.SYNC_Close_device(15);
        adapter.SYNC_Open_device(15);
        EXPECT_EQ(page->light_control_view_mode(13), 2);
        page->shutdown();
    }
    data_root = savedRoot;
}

} // namespace
