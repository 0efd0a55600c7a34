// The page shows what the device runs after a change that did not come from
// it: a phone-app effect change, the phone app's colour and the keyboards'
// effect hot key move the page's effect name and colour fields to the effect
// and colour that went out. And APPLY runs only the effects of the device's
// set: an effect the type has not, from its page or put to the page's APPLY,
// leaves the wire, the light file and the chosen effect as they were.
#include "page_behaviour.h"

#include "lighting/effects/framework/effect_rows.h"
#include "lighting/effects/framework/effect_sets.h"
#include "lighting/pages/combo_view.h"
#include "lighting/pages/effect_view/colour_picker.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <cctype>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace kv::pages;
using namespace kv::pages::test;
using kv::effects::EffectKind;
using kv::effects::EffectZone;

namespace {

const int kStatic = kv::effects::effect_row(EffectKind::Static, EffectZone::Main)->modeId;
const int kPulse = kv::effects::effect_row(EffectKind::Pulse, EffectZone::Main)->modeId;

class RemoteFollow : public PageBehaviour, public ::testing::WithParamInterface<const LedModel *> {
protected:
    // The name of the effect the page shows: the selector's text beside the
    // popup, the list's current entry.
    QString shown_name() const
    {
        if (page->effect_popup())
            return page->effect_selector()->text();
        return page->effect_list()->currentText();
    }
    // The name the page gives a mode id of its own.
    QString name_of(int modeId) const
    {
        if (combo_view *popup = page->effect_popup()) {
            QAbstractButton *button = popup->group()->button(modeId);
            return button ? button->text() : QString();
        }
        const EffectPageDescriptor &d = page->descriptor();
        for (int row = 0; row < d.listRowCount; ++row) {
            if (d.listRows[row].modeId == modeId)
                return page->effect_list()->itemText(row);
        }
        return QString();
    }
    QColor recorded() const
    {
        const QMap<QString, QString> record = section(section_of(EffectZone::Main));
        return QColor(record.value("color_r").toInt(), record.value("color_g").toInt(), record.value("color_b").toInt());
    }
    // For a person to look at: KV_SCREENSHOT_DIR names a folder.
    void shoot(const char *step) const
    {
        const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
        if (!dir.isEmpty())
            page->grab().save(QStringLiteral("%1/follow_%2_%3.png").arg(dir).arg(model->type).arg(QLatin1String(step)));
    }
    // Static in blue, applied from the page.
    void run_blue_static()
    {
        choose(kStatic);
        pick_colour(0, 0, 255);
        apply();
        settle();
        ASSERT_EQ(shown_name(), name_of(kStatic));
    }
};

TEST_P(RemoteFollow, APhoneEffectChangeMovesThePageToTheEffectThatRuns)
{
    open(*GetParam());
    run_blue_static();
    shoot("before");
    hub->socke_change_mode(model->type, kPulse);
    shoot("after_phone_effect");
    ASSERT_TRUE(describe(section(section_of(EffectZone::Main))).contains(QStringLiteral("effect=%1 ").arg(kPulse)));
    EXPECT_EQ(chosen(), kPulse);
    EXPECT_EQ(shown_name().toStdString(), name_of(kPulse).toStdString());
    EXPECT_EQ(field_colour(), recorded()) << "the fields show another colour than the one that went out";
    EXPECT_FALSE(first_lit(EffectZone::Main).isEmpty());
    // The page's next APPLY runs what it shows.
    apply();
    EXPECT_TRUE(describe(section(section_of(EffectZone::Main))).contains(QStringLiteral("effect=%1 ").arg(kPulse)));
}

TEST_P(RemoteFollow, APhoneColourChangeMovesTheColourFields)
{
    open(*GetParam());
    run_blue_static();
    hub->socke_change_plus_color(0, 255, 0);
    shoot("after_phone_colour");
    EXPECT_EQ(recorded(), QColor(0, 255, 0));
    EXPECT_EQ(field_colour(), QColor(0, 255, 0));
    EXPECT_EQ(shown_name().toStdString(), name_of(kStatic).toStdString());
}

TEST_P(RemoteFollow, TheHotKeyMovesTheKeyboardsPageToItsNextEffect)
{
    if (!GetParam()->keyboard)
        GTEST_SKIP() << "only the keyboards have the hot key";
    open(*GetParam());
    run_blue_static();
    hub->hot_key_change_light_effect();
    const int next = hub->session().light_control_view_mode(model->type);
    ASSERT_NE(next, kStatic);
    EXPECT_EQ(chosen(), next);
    if (!name_of(next).isEmpty()) {
        EXPECT_EQ(shown_name().toStdString(), name_of(next).toStdString());
    }
    EXPECT_EQ(field_colour(), recorded());
}

TEST_P(RemoteFollow, ApplyOfAnEffectTheTypeHasNotRunsNothing)
{
    // The first key-area and the first edge mode id whose effect the type's set lacks.
    QList<int> foreign;
    for (EffectZone zone : {EffectZone::Main, EffectZone::Edge}) {
        for (const kv::effects::EffectRow &row : kv::effects::kEffectRows) {
            if (row.zone == zone && row.popup.column >= 0 && !kv::effects::has_effect(GetParam()->type, row.kind)) {
                foreign << row.modeId;
                break;
            }
        }
    }
    if (foreign.isEmpty())
        GTEST_SKIP() << "the type runs every effect";
    open(*GetParam());
    choose(kPulse);
    pick_colour(0, 96, 255);
    apply();
    settle();
    const QString light = light_file();
    for (int id : foreign) {
        SCOPED_TRACE(id);
        // Shown on the page as a restore shows it (a page that shows no
        // such entry chooses its first), then APPLY; and put to the lighting
        // page's APPLY directly.
        page->set_effect_control_count(id);
        if (page->shown_mode_id() == id)
            apply();
        else
            choose(kPulse);
        const int mode = hub->session().light_control_view_mode(model->type);
        hub->connect_apply_function(model->type, id);
        EXPECT_EQ(light_file().toStdString(), light.toStdString()) << "APPLY wrote mode " << id;
        EXPECT_EQ(hub->session().light_control_view_mode(model->type), mode);
    }
    EXPECT_FALSE(first_lit(EffectZone::Main).isEmpty()) << "the pulse stopped";
}

INSTANTIATE_TEST_SUITE_P(Models, RemoteFollow, ::testing::ValuesIn(led_models()),
                         [](const ::testing::TestParamInfo<const LedModel *> &info) {
                             std::string name;
                             for (char c : info.param->name)
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return name;
                         });

} // namespace
