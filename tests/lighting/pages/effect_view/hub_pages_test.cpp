// The keyboard pages as the lighting page makes them: built on a switch,
// restored from the stored setting, deleted on the next switch.
#include "core/store_root.h"
#include "effect_view_fixture.h"

#include "lighting/pages/calder_keyboard/light_effect_view_CalderKeyboard.h"
#include "lighting/pages/light_control_view.h"
#include "lighting/pages/panels/light_scan_view.h"
#include "lighting/pages/panels/light_wave_view.h"
#include "lighting/pages/tarsis/light_effect_view_tarsis.h"
#include "lighting/pages/tarsisgt/light_effect_view_tarsisgt.h"
#include "lighting/pages/tarsismouse/light_effect_view_tarsismouse.h"
#include "lighting/pages/z7/light_effect_view_z7.h"

#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QSlider>

namespace effect_view_test {
namespace {

using kv::effects::kBrightnessBase;
using kv::effects::kSpeedBase;
using kv::pages::light_control_view;
using kv::pages::light_control_view_deps;

// Runs a real light_control_view over a temporary profile root and checks what a page and the hub
// do to each other. A test picks a device type with select_effect_view, fetches the page the hub
// built for it, then presses buttons or calls the page and reads the result from signals, the
// session or light_apply.ini. The fixture's session feeds both the hub and pages built by a test,
// so a type's profile name is set before that type is selected. Command ports are null throughout,
// so results are observed in the stored files and not on a device.
class HubPagesTest : public EffectViewTest {
protected:
    void SetUp() override
    {
        EffectViewTest::SetUp();
        session.set_profile_name(1, QStringLiteral("PROFILE 1"));
        // The deps are moved into the hub, so the command factory must be set before the hub is
        // made. It returns a null port for whatever type it is asked for.
        light_control_view_deps deps(session);
        deps.commands = [](int) -> std::unique_ptr<kv::pages::light_cmd_port> { return nullptr; };
        hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
    }
    void TearDown() override
    {
        // The hub goes before the base fixture it was built on. A page dropped by a switch is
        // deleted through a posted event, and no event loop runs here, so the events are delivered
        // by hand before the base teardown.
        hub.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EffectViewTest::TearDown();
    }
    template <class Page>
    Page *shown_page() const
    {
        // A page that was switched away from can still be a child of the hub until its deferred
        // delete runs, so finding the type is not enough. isVisibleTo asks whether the page would
        // show if the hub did, which works in tests that never show the hub. The result is null
        // when no such page is shown, and callers assert on it.
        for (Page *p : hub->findChildren<Page *>()) {
            if (p->isVisibleTo(hub.get()))
                return p;
        }
        return nullptr;
    }
    std::unique_ptr<light_control_view> hub;
};

TEST_F(HubPagesTest, TheCalderPageIsBuiltAndRestoredFromTheStoredSetting)
{
    {
        // The inner block ends the life of this QSettings before the page is selected: its
        // destructor writes the values out, so the hub finds them in the file.
        QSettings apply(kv_store::root() + QStringLiteral("/Calder_KB/PROFILE/PROFILE 1/lightfile/light_apply.ini"),
                        QSettings::IniFormat);
        // The three lists are matched by position. Index 6 is "speed", which gives Setting/speed =
        // 1 for the key area and outside/speed = 3 for the edge. The two groups differ in effect,
        // mode, speed and brightness, so a restore that mixed them up would fail below.
        const QStringList keys{"effect", "mode", "mode2", "color_r", "color_g", "color_b", "speed", "bir", "pattern", "sync"};
        const QStringList keyArea{"3", "2", "0", "255", "0", "0", "1", "3", "0", "0"};
        const QStringList edge{"22", "1", "0", "255", "0", "0", "3", "2", "0", "0"};
        for (int i = 0; i < keys.size(); ++i) {
            apply.setValue(QStringLiteral("Setting/") + keys[i], keyArea[i]);
            apply.setValue(QStringLiteral("outside/") + keys[i], edge[i]);
        }
    }
    hub->select_effect_view(12);
    auto *page = shown_page<kv::pages::light_effect_view_CalderKeyboard>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->effect_mode_id(), 3);
    EXPECT_EQ(page->effect_selector()->text(), QStringLiteral("Wave"));
    // Panel 3 takes the key area's values: mode 2 is the checked option, speed 1 and bir 3 are the
    // slider positions. Panel 22 takes the edge's 1, 3 and 2 in the same way, although the page's
    // shown effect stays 3.
    auto *wave = page->panel<light_wave_view>(3);
    EXPECT_EQ(wave->checkedOption(), 2);
    EXPECT_EQ(wave->slider(kSpeedBase)->value(), 1);
    EXPECT_EQ(wave->slider(kBrightnessBase)->value(), 3);
    auto *scan = page->panel<light_scan_view>(22);
    EXPECT_EQ(scan->checkedOption(), 1);
    EXPECT_EQ(scan->slider(kSpeedBase)->value(), 3);
    EXPECT_EQ(scan->slider(kBrightnessBase)->value(), 2);
}

// The Calder page as the hub builds it, counting what reaches its signals.
class CountedCalderPage : public kv::pages::light_effect_view_CalderKeyboard {
public:
    using light_effect_view_CalderKeyboard::light_effect_view_CalderKeyboard;
    // The hub's receivers of each of the page's signals, by signal name.
    QMap<QString, int> connections() const
    {
        // receivers() is protected in QObject, which is why the count needs a subclass. It looks a
        // signal up by its signature text, so an argument type spelled differently from the
        // declaration gives 0 rather than a build error.
        return {
            {"effect_apply_signals", receivers(SIGNAL(effect_apply_signals(int, int)))},
            {"effect_mode_set", receivers(SIGNAL(effect_mode_set(kv::pages::PanelValue)))},
            {"effect_control_count", receivers(SIGNAL(effect_control_count(int)))},
            {"effect_led_reset_emit", receivers(SIGNAL(effect_led_reset_emit()))},
            {"effect_keyboard_customized_left", receivers(SIGNAL(effect_keyboard_customized_left(int)))},
            {"effect_keyboard_customized_right", receivers(SIGNAL(effect_keyboard_customized_right(int)))},
            {"effect_keyboard_static_touch_signal", receivers(SIGNAL(effect_keyboard_static_touch_signal()))},
            {"connect_effect_view_set_color_buf", receivers(SIGNAL(connect_effect_view_set_color_buf(int, int, int, int, int)))},
            {"effect_color_code", receivers(SIGNAL(effect_color_code(int, int, int, int)))},
            {"effect_color_select_btn_rgb_array",
             receivers(SIGNAL(effect_color_select_btn_rgb_array(kv::effects::ColourStops)))},
            {"effect_color_select_btn_ishere", receivers(SIGNAL(effect_color_select_btn_ishere(kv::pages::ColourStopFlags)))},
            {"effect_r_base_layer_combo_count", receivers(SIGNAL(effect_r_base_layer_combo_count(int)))},
            {"effect_mouse_light_set_region", receivers(SIGNAL(effect_mouse_light_set_region(int)))},
        };
    }
};

TEST_F(HubPagesTest, TheHubWiresEverySignalOfTheCalderPageOnce)
{
    CountedCalderPage *made = nullptr;
    light_control_view_deps deps(session);
    deps.commands = [](int) -> std::unique_ptr<kv::pages::light_cmd_port> { return nullptr; };
    // The factory writes through a reference to the local made, so the page has to be created
    // while this test body is running. Other types fall through to the default factory.
    deps.pages = [this, &made](int type, QWidget *parent) -> kv::pages::light_effect_page * {
        if (type != kType)
            return kv::pages::default_page_factory(session)(type, parent);
        // The parent handed in by the hub owns the page; made is just a way to look at it.
        made = new CountedCalderPage(session, parent);
        return made;
    };
    // This replaces the hub from SetUp, which was built with the default pages. The new hub is
    // complete before the old one is destroyed.
    hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
    hub->select_effect_view(12);
    ASSERT_TRUE(made);
    const QMap<QString, int> counts = made->connections();
    int total = 0;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        total += it.value();
        // Only the mouse pages choose a region.
        EXPECT_EQ(it.value(), it.key() == QLatin1String("effect_mouse_light_set_region") ? 0 : 1) << qPrintable(it.key());
    }
    // Thirteen signals are listed, twelve with one receiver and the region signal with none: 12 *
    // 1 + 0 = 12. The sum also fails if an entry is dropped from the map, which the loop alone
    // would not notice.
    EXPECT_EQ(total, 12);
}

TEST_F(HubPagesTest, ApplyRunsTheEffectThePageShowsThoughTheStoredChoiceMovedOn)
{
    constexpr int kGt = 5;
    session.set_profile_name(kGt, QStringLiteral("PROFILE 1"));
    hub->select_effect_view(kGt);
    auto *gt = shown_page<kv::pages::light_effect_view_tarsisgt>();
    ASSERT_TRUE(gt);
    const QString file = kv_store::root() + QLatin1Char('/') + kv_catalogue::device_folder(kGt) +
                         QStringLiteral("/PROFILE/PROFILE 1/lightfile/light_apply.ini");
    // The file is opened anew for each reading. A missing key reads as 0, which can't be mistaken
    // for the 4 and 3 expected below.
    auto saved_effect = [&file] { return QSettings(file, QSettings::IniFormat).value("Setting/effect").toInt(); };

    gt->set_effect_control_count(3);
    // The next effect stored and run past the page (as a restore runs one);
    // the page still shows the wave.
    hub->session().set_light_control_view_mode(kGt, 4);
    // apply writes effect 4 to the file without going through the page. The two assertions after
    // it prove that store and file have really left the page's 3 behind, otherwise the click below
    // would show nothing.
    hub->session().apply(kGt, 4);
    ASSERT_EQ(hub->session().light_control_view_mode(kGt), 4);
    ASSERT_EQ(saved_effect(), 4);
    QTest::mouseClick(gt->apply_button(), Qt::LeftButton);
    EXPECT_EQ(saved_effect(), 3);
    EXPECT_EQ(hub->session().light_control_view_mode(kGt), 3);
}

TEST_F(HubPagesTest, TheOldestKeyboardGetsItsOwnPage)
{
    // The name stored for type 0 is kept here and put back as the last step, since the base
    // fixture sets up type 12 alone.
    const QString saved = session.profile_name(0);
    session.set_profile_name(0, QStringLiteral("PROFILE 1"));
    session.set_shown_type(0);
    hub->select_effect_view(0);
    // The hub builds it once and leaves showing it to the window.
    auto *page = hub->findChild<kv::pages::light_effect_view_z7 *>();
    // findChild is used in place of shown_page because this page is not made visible by the hub,
    // and a visibility filter would miss it.
    ASSERT_TRUE(page);
    QSignalSpy apply(page, &light_effect_view::effect_apply_signals);
    page->set_effect_control_count(2);
    QTest::mouseClick(page->apply_button(), Qt::LeftButton);
    EXPECT_EQ(apply.size(), 1);
    EXPECT_EQ(page->effect_list()->currentIndex(), 2);
    session.set_profile_name(0, saved);
}

TEST_F(HubPagesTest, ThePressOfTheWindowClosesTheTarsisPopup)
{
    hub->select_effect_view(1);
    auto *page = shown_page<kv::pages::light_effect_view_tarsis>();
    ASSERT_TRUE(page);
    // isVisible is true only when all ancestors are shown too, so the hub itself must be shown
    // before the popup can be tested.
    hub->show();
    QTest::mouseClick(page->effect_selector(), Qt::LeftButton);
    ASSERT_TRUE(page->effect_popup()->isVisible());
    hub->close_combo_view();
    EXPECT_FALSE(page->effect_popup()->isVisible());
    // A second call with the popup already closed must leave it closed; a call that toggled would
    // open it again.
    hub->close_combo_view();
    EXPECT_FALSE(page->effect_popup()->isVisible());
}

TEST_F(HubPagesTest, SwitchingAwayDeletesThePageAndApplyingOnItsTypeStaysSafe)
{
    hub->select_effect_view(12);
    // QPointer turns null when its object is destroyed, so the deletion can be observed without
    // touching a dangling pointer.
    QPointer<kv::pages::light_effect_view_CalderKeyboard> calder = shown_page<kv::pages::light_effect_view_CalderKeyboard>();
    ASSERT_TRUE(calder);
    hub->select_effect_view(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(calder.isNull());
    ASSERT_TRUE(shown_page<kv::pages::light_effect_view_tarsis>());
    // No Calder page exists at this point. The call passes if it returns without reaching for the
    // deleted one.
    hub->connect_apply_function(12, hub->session().light_control_view_mode(12));
    // Selecting the type again has to build a new page, and one click on it must give one apply
    // signal.
    hub->select_effect_view(12);
    auto *again = shown_page<kv::pages::light_effect_view_CalderKeyboard>();
    ASSERT_TRUE(again);
    QSignalSpy apply(again, &light_effect_view::effect_apply_signals);
    QTest::mouseClick(again->apply_button(), Qt::LeftButton);
    EXPECT_EQ(apply.size(), 1);
}

TEST_F(HubPagesTest, TheMouseRegionChosenOnThePageDecidesTheSavedGroups)
{
    session.set_profile_name(6, QStringLiteral("PROFILE 1"));
    session.set_shown_type(6);
    hub->select_effect_view(6);
    auto *page = shown_page<kv::pages::light_effect_view_tarsismouse>();
    ASSERT_TRUE(page);
    const QString file = kv_store::root() + QStringLiteral("/KVR_TarsisMouse/PROFILE/PROFILE 1/lightfile/light_apply.ini");
    // A file that can't be opened reads as empty text, in which group() then finds no region.
    const auto read = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // Cuts out the body of one region, or gives an empty array if its header is absent. In
    // "[Region0]\na=1\n\n[Region1]\n" the header is 10 long and the next "\n[" is at 14, so
    // mid(10, 4) gives "a=1\n". For the last group there is no next header, and a length of -1
    // takes the rest. Trimming and adding one newline makes middle and last groups comparable.
    const auto group = [&read](const QByteArray &text, int region) {
        const QByteArray head = "[Region" + QByteArray::number(region) + "]\n";
        const int at = text.indexOf(head);
        if (at < 0)
            return QByteArray();
        const int next = text.indexOf("\n[", at + head.size());
        // The groups apart from the blank line between them.
        return text.mid(at + head.size(), next < 0 ? -1 : next - at - head.size()).trimmed() + "\n";
    };
    // After one press of the toggle and no choice of a region button, APPLY writes Region0 to
    // Region3 with equal bodies.
    QTest::mouseClick(page->region_selector()->toggle(), Qt::LeftButton);
    QTest::mouseClick(page->apply_button(), Qt::LeftButton);
    const QByteArray all = read();
    ASSERT_FALSE(group(all, 0).isEmpty()) << all.toStdString();
    for (int region = 1; region < 4; ++region)
        EXPECT_EQ(group(all, region), group(all, 0)) << region << all.toStdString();

    // Without removing the file, the four groups of the first APPLY could still be there, and the
    // next check could not tell what the second one wrote.
    QFile::remove(file);
    QTest::mouseClick(page->region_selector()->toggle(), Qt::LeftButton);
    QTest::mouseClick(page->region_selector()->buttons()[2], Qt::LeftButton);
    QTest::mouseClick(page->apply_button(), Qt::LeftButton);
    const QByteArray one = read();
    // The whole file is compared, so any further group would fail. The body must equal that of the
    // first APPLY, as just the region has changed.
    EXPECT_EQ(one, "[Region2]\n" + group(all, 0)) << one.toStdString();
    // group() ends its text with a single newline, so ten newlines mean ten lines in the body.
    EXPECT_EQ(group(all, 0).count("\n"), 10);
}

} // namespace
} // namespace effect_view_test
