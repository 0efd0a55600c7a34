// The window, not the lighting page, makes the processor temperature source and
// the fan-controller forwarder, and the page runs what it is handed.
#include "tests/core/common/store_root_scope.h"
#include "app/lighting_page_deps.h"
#include "platform/hwmon_temperature_source.h"
#include "transport/fans/wirraplusrgb_lib.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QThread>

namespace {

using kv::pages::light_control_view;
using kv::pages::light_control_view_deps;

// Counts what listens to the page's forwarder signals.
class ProbedPage : public light_control_view
{
public:
    using light_control_view::light_control_view;
    int forwarderListeners() const
    {
        return receivers(SIGNAL(return_fullsendCommandCustomSingle(int, int, int, int)))
               + receivers(SIGNAL(rsendCommandCustomSingle(QVector<int>, QVector<int>, QVector<int>, QVector<float>)))
               + receivers(SIGNAL(music_sendCommandCustomMusic(int, QVector<int>)));
    }
};

TEST(ProgramLightingDeps, TheWindowHandsTheHwmonSourceAndAWiredForwarderToThePage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const StoreRootScope rootScope(dir.path() + QStringLiteral("/KV_PREMIUM_Z7"));

    kv::Session session;
    light_control_view_deps deps = program_lighting_deps(session);
    EXPECT_NE(dynamic_cast<kv::HwmonTemperatureSource *>(deps.temperature.get()), nullptr);
    deps.commands = [](int) { return std::unique_ptr<kv::pages::light_cmd_port>(); };
    deps.pages = [](int, QWidget *) -> kv::pages::light_effect_page * { return nullptr; };
    {
        ProbedPage page(nullptr, std::move(deps));
        auto *forwarder = qobject_cast<WirraPlusRGB_Lib *>(page.wirra());
        ASSERT_NE(forwarder, nullptr);
        EXPECT_NE(forwarder->thread(), QThread::currentThread());
        EXPECT_EQ(page.forwarderListeners(), 3);
        page.shutdown();
        EXPECT_EQ(page.wirra(), nullptr);
    }

    // Without anything handed in, the page makes neither of its own.
    {
        light_control_view_deps bare(session);
        bare.commands = [](int) { return std::unique_ptr<kv::pages::light_cmd_port>(); };
        bare.pages = [](int, QWidget *) -> kv::pages::light_effect_page * { return nullptr; };
        ProbedPage page(nullptr, std::move(bare));
        EXPECT_EQ(page.wirra(), nullptr);
        EXPECT_EQ(page.forwarderListeners(), 0);
    }
}

} // namespace
