// The keyboard pages as the lighting page makes them: built on a switch,
// restored from the stored setting, deleted on the next switch.
#include "effect_view_fixture.h"

#include "lighting/pages/calder_keyboard/light_effect_view_CalderKeyboard.h"
#include "lighting/pages/light_control_view.h"
#include "lighting/pages/panels/light_scan_view.h"
#include "lighting/pages/panels/light_wave_view.h"
#include "lighting/pages/tarsis/light_effect_view_tarsis.h"
#include "lighting/pages/tarsismouse/light_effect_view_tarsismouse.h"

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

class HubPagesTest : public EffectViewTest {
protected:
    void SetUp() override
    {
        EffectViewTest::SetUp();
        Singleton_ProfileData::getInstance()->setProfileName(1, QStringLiteral("PROFILE 1"));
        light_control_view_deps deps;
        deps.commands = [](int) -> std::unique_ptr<kv::pages::light_cmd_port> { return nullptr; };
        hub = std::make_unique<light_control_view>(nullptr, std::move(deps));
    }
    void TearDown() override
    {
        hub.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EffectViewTest::TearDown();
    }
    template <class Page>
    Page *shown_page() const
    {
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
        QSettings apply(data_root + QStringLiteral("/Calder_KB/PROFILE/PROFILE 1/lightfile/light_apply.ini"),
                        QSettings::IniFormat);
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
    auto *wave = page->panel<light_wave_view>(3);
    EXPECT_EQ(wave->checkedOption(), 2);
    EXPECT_EQ(wave->slider(kSpeedBase)->value(), 1);
    EXPECT_EQ(wave->slider(kBrightnessBase)->value(), 3);
    auto *scan = page->panel<light_scan_view>(22);
    EXPECT_EQ(scan->checkedOption(), 1);
    EXPECT_EQ(scan->slider(kSpeedBase)->value(), 3);
    EXPECT_EQ(scan->slider(kBrightnessBase)->value(), 2);
}

TEST_F(HubPagesTest, SwitchingAwayDeletesThePageAndApplyingOnItsTypeStaysSafe)
{
    hub->select_effect_view(12);
    QPointer<kv::pages::light_effect_view_CalderKeyboard> calder = shown_page<kv::pages::light_effect_view_CalderKeyboard>();
    ASSERT_TRUE(calder);
    hub->select_effect_view(1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(calder.isNull());
    ASSERT_TRUE(shown_page<kv::pages::light_effect_view_tarsis>());
    hub->connect_apply_function(12);
    hub->select_effect_view(12);
    auto *again = shown_page<kv::pages::light_effect_view_CalderKeyboard>();
    ASSERT_TRUE(again);
    QSignalSpy apply(again, &light_effect_view::effect_apply_signals);
    QTest::mouseClick(again->apply_button(), Qt::LeftButton);
    EXPECT_EQ(apply.size(), 1);
}

TEST_F(HubPagesTest, TheMouseRegionChosenOnThePageDecidesTheSavedGroups)
{
    Singleton_ProfileData::getInstance()->setProfileName(6, QStringLiteral("PROFILE 1"));
    Singleton_ProfileData::getInstance()->setNowUseDeviceCount(6);
    hub->select_effect_view(6);
    auto *page = shown_page<kv::pages::light_effect_view_tarsismouse>();
    ASSERT_TRUE(page);
    const QString file = data_root + QStringLiteral("/KVR_TarsisMouse/PROFILE/PROFILE 1/lightfile/light_apply.ini");
    const auto read = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto group = [&read](const QByteArray &text, int region) {
        const QByteArray head = "[Region" + QByteArray::number(region) + "]\n";
        const int at = text.indexOf(head);
        if (at < 0)
            return QByteArray();
        const int next = text.indexOf("\n[", at + head.size());
        // The groups apart from the blank line between them.
        return text.mid(at + head.size(), next < 0 ? -1 : next - at - head.size()).trimmed() + "\n";
    };
    QTest::mouseClick(page->region_selector()->toggle(), Qt::LeftButton);
    QTest::mouseClick(page->apply_button(), Qt::LeftButton);
    const QByteArray all = read();
    ASSERT_FALSE(group(all, 0).isEmpty()) << all.toStdString();
    for (int region = 1; region < 4; ++region)
        EXPECT_EQ(group(all, region), group(all, 0)) << region << all.toStdString();

    QFile::remove(file);
    QTest::mouseClick(page->region_selector()->toggle(), Qt::LeftButton);
    QTest::mouseClick(page->region_selector()->buttons()[2], Qt::LeftButton);
    QTest::mouseClick(page->apply_button(), Qt::LeftButton);
    const QByteArray one = read();
    EXPECT_EQ(one, "[Region2]\n" + group(all, 0)) << one.toStdString();
    EXPECT_EQ(group(all, 0).count("\n"), 10);
}

} // namespace
} // namespace effect_view_test
