// The program's lighting port hands the effect change to the page, which drops
// an id the type cannot run, and answers the mice's queries from what the
// mice last reported.
#include "tests/core/common/store_root_scope.h"
#include "app/lighting_page_adapter.h"
#include "lighting/pages/effect_view/light_effect_view.h"
#include "lighting/pages/light_control_view.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

using kv::pages::light_control_view;

// The page is built with no device ports and no effect pages, so the test sees just the stored
// mode and the adapter's signal. A rejected change must leave both untouched, while an accepted
// one must move both.
TEST(LightingAdapterRemote, EffectChangeReachesThePageWhichDropsWhatTheTypeCannotRun)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Declared after the temporary folder, so it is destroyed first and the folder is still there
    // when the scope ends.
    const StoreRootScope rootScope(dir.path() + QStringLiteral("/KV_PREMIUM_Z7"));
    {
        kv::Session session;
        kv::pages::light_control_view_deps bare(session);
        bare.commands = [](int) { return std::unique_ptr<kv::pages::light_cmd_port>(); };
        bare.pages = [](int, QWidget *) -> kv::pages::light_effect_page * { return nullptr; };
        auto *page = new light_control_view(nullptr, std::move(bare));
        lighting_page_adapter adapter(page, nullptr);
        // The spy is attached before the first call, so the empty count after the rejected id and
        // the single entry after the accepted one cover every emission in between.
        QSignalSpy applied(&adapter, &lighting_page_port::retuen_SYNC_Close_device);

        // The starting mode is read rather than assumed, so the check holds whatever the session
        // begins with.
        const int before = page->session().light_control_view_mode(13);
        adapter.socke_change_mode(13, 13);  // an edge effect on a mouse
        EXPECT_EQ(page->session().light_control_view_mode(13), before);
        EXPECT_TRUE(applied.isEmpty());

        // Id 2 is one that type 13 accepts: the session's mode becomes 2 and the signal comes
        // once, with the type, 13, as its first argument.
        adapter.socke_change_mode(13, 2);
        EXPECT_EQ(page->session().light_control_view_mode(13), 2);
        ASSERT_EQ(applied.size(), 1);
        EXPECT_EQ(applied.at(0).at(0).toInt(), 13);

        // None of these calls names type 13, so its mode must still be 2 afterwards. They also run
        // with a null port for every type.
        adapter.socke_change_mode_dir(2, 1);
        adapter.socke_effect_mode_set_function(2, 31);
        adapter.socke_change_plus_color(1, 2, 3);
        adapter.SYNC_Close_device(15);
        adapter.SYNC_Open_device(15);
        EXPECT_EQ(page->session().light_control_view_mode(13), 2);
        page->shutdown();
    }
}

// A profile load (the window's start and every profile choice) shows on the
// shown type's page the saved patterns of the profile now chosen.
TEST(LightingAdapterRemote, AProfileLoadListsTheChosenProfilesPatternsOnTheShownPage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const StoreRootScope rootScope(dir.path() + QStringLiteral("/KV_PREMIUM_Z7"));
    // The type must match in three places: the pattern files, the profile name and the shown type,
    // because the reload acts on the shown type's page.
    constexpr int kCalder = 12;
    kv::Session session;
    const int savedType = session.shown_type();
    const QString savedName = session.profile_name(kCalder);
    {
        session.set_shown_type(kCalder);
        readini store;
        // The two counts differ so that the length of the list alone tells which profile was read:
        // 3 for the first, 7 for the second.
        const struct {
            const char *profile;
            int patterns;
        } profiles[] = {{"PROFILE 1", 3}, {"PROFILE 2", 7}};
        for (const auto &p : profiles) {
            for (int i = 0; i < p.patterns; ++i)
                ASSERT_TRUE(store.writeini_light_pattern_file(i, kv::pages::pattern_map({}), QLatin1String(p.profile), kCalder));
        }
        // The profile is chosen before the page is built, so the first count of 3 comes from
        // construction and not from a reload.
        session.set_profile_name(kCalder, QStringLiteral("PROFILE 1"));
        kv::pages::light_control_view_deps deps(session);
        // Only the ports are replaced here. The page factory keeps its default, because the test
        // needs the real effect view and its pattern selector.
        deps.commands = [](int) { return std::unique_ptr<kv::pages::light_cmd_port>(); };
        auto *page = new light_control_view(nullptr, std::move(deps));
        lighting_page_adapter adapter(page, nullptr);
        auto *calder = dynamic_cast<kv::pages::light_effect_view *>(page->effect_view(kCalder));
        ASSERT_NE(calder, nullptr);
        EXPECT_EQ(calder->pattern_selector()->count(), 3);

        session.set_profile_name(kCalder, QStringLiteral("PROFILE 2"));
        adapter.reload_profile_colors();
        // A count of 7 shows that the list was replaced; appending to the first profile's entries
        // would give 10.
        EXPECT_EQ(calder->pattern_selector()->count(), 7);
        EXPECT_EQ(calder->pattern_selector()->currentIndex(), 0);
        page->shutdown();
    }
    session.set_profile_name(kCalder, savedName);
    session.set_shown_type(savedType);
}

// A mouse port that counts what reaches its object.
class CountingPort : public kv::pages::light_cmd_port
{
public:
    explicit CountingPort(int type) : light_cmd_port(type) {}
    void start(bool) override {}
    void shutdown() override {}
    // Device and service calls share one list in the order they arrive, so a test can compare a
    // whole sequence. Effect calls leave no text and are only counted, so silence has to be
    // checked on both.
    void call(const kv::pages::DeviceCall &c) override { texts << kv::pages::device_call_text(c); }
    void service(const kv::pages::ServiceCall &c) override { texts << kv::pages::service_call_text(c); }
    void effect(const kv::effects::EffectCall &) override { ++effects; }
    QStringList texts;
    int effects = 0;
};

TEST(LightingAdapterRemote, MouseQueriesAnswerTheLastReportsWithoutAskingTheMouse)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const StoreRootScope rootScope(dir.path() + QStringLiteral("/KV_PREMIUM_Z7"));
    {
        // Indexed directly by device type, hence 21 slots for types 0 to 20. Slots stay null for
        // types the factory below gives no port.
        std::array<CountingPort *, 21> ports{};
        kv::Session session;
        kv::pages::light_control_view_deps deps(session);
        deps.commands = [&ports](int type) -> std::unique_ptr<kv::pages::light_cmd_port> {
            if (type != 6 && type != 13 && type != 14)
                return nullptr;
            auto port = std::make_unique<CountingPort>(type);
            // The raw pointer is noted before ownership leaves with the returned unique_ptr. It is
            // only good while the receiver keeps the port alive.
            ports[type] = port.get();
            return port;
        };
        deps.pages = [](int, QWidget *) -> kv::pages::light_effect_page * { return nullptr; };
        auto *page = new light_control_view(nullptr, std::move(deps));
        lighting_page_adapter adapter(page, nullptr);
        ASSERT_NE(ports[14], nullptr);

        EXPECT_EQ(adapter.mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate(), 0);
        // Reports are emitted as if the mice had sent them. Types 14 and 6 report an update and
        // type 13 stays silent, so its answer below must remain 0, which shows the answers are
        // kept per mouse.
        emit ports[14]->CheckMouseFirmwareUpdate_value(true);
        emit ports[14]->CheckMouseFirmwareUpdateW_value(true);
        emit ports[6]->CheckMouseFirmwareUpdate_value(true);
        emit ports[14]->return_WirelessConnectedCallBackCC(true);
        EXPECT_EQ(adapter.mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate(), 1);
        EXPECT_EQ(adapter.mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW(), 1);
        EXPECT_EQ(adapter.mouse_CheckMouseFirmwareUpdate(), 1);
        EXPECT_EQ(adapter.mouse_moravelmouse_CheckMouseFirmwareUpdate(), 0);
        EXPECT_EQ(adapter.return_GetWirelessConnected(), 1);
        for (int type : {6, 13, 14}) {
            EXPECT_TRUE(ports[type]->texts.isEmpty()) << type;
            EXPECT_EQ(ports[type]->effects, 0) << type;
        }

        // The window's mouse calls reach the current mouse; a macro's events
        // travel as a list.
        session.set_shown_type(14);
        // The two events arrive as one list, shown as events[2], and the macro is followed by a
        // write. The profile call counts from 0 while the port's call counts from 1, so 2 goes out
        // as 3.
        adapter.mouse_macro(137, 0, {{4, 0, 20}, {4, 1, 20}}, 1);
        adapter.mouse_change_profile(2);
        EXPECT_EQ(ports[14]->texts, (QStringList{"mouse_Macro_function(137,0,1,events[2])",
                                                 "mouse_WriteMouse_function()", "mouse_change_profile_function(3)"}));
        page->shutdown();
    }
}

} // namespace
