// The effect popup offers its page's type's effects only, and APPLY carries
// only those: a set row planted for the Calder keyboard without an effect the
// Tarsis row keeps leaves that effect's buttons off the Calder page's popup,
// and APPLY of its id on that page sends nothing.
#include "effect_view_fixture.h"

#include "lighting/effects/framework/effect_rows.h"
#include "lighting/effects/framework/effect_sets.h"
#include "lighting/pages/calder_keyboard/light_effect_view_CalderKeyboard.h"
#include "lighting/pages/combo_view.h"
#include "lighting/pages/tarsis/light_effect_view_tarsis.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QPushButton>

namespace effect_view_test {
namespace {

namespace fx = kv::effects;
using kv::pages::EffectPageDescriptor;
using kv::pages::light_effect_view_CalderKeyboard;
using kv::pages::light_effect_view_tarsis;

// A page whose shown effect a test may set, as a restore sets it.
class ShownPage : public light_effect_view {
public:
    ShownPage(const kv::Session &session, const EffectPageDescriptor &d) : light_effect_view(session, d) {}
    using light_effect_view::report_choice;
};

// The effect only the Tarsis keeps in the planted rows: one with popup buttons.
constexpr fx::EffectKind kTarsisOnly = fx::EffectKind::Radar;

// The Calder keyboard's set row without it.
EffectPageDescriptor planted_calder()
{
    EffectPageDescriptor d = light_effect_view_CalderKeyboard::kDescriptor;
    d.effects = d.effects.without(kTarsisOnly);
    return d;
}

// The mode ids of the rows with a popup button, by whether the set has their effect.
QList<int> popup_ids(fx::EffectSet set, bool inSet)
{
    QList<int> ids;
    for (const fx::EffectRow &row : fx::kEffectRows) {
        if (row.popup.column >= 0 && set.has(row.kind) == inSet)
            ids << row.modeId;
    }
    return ids;
}

QList<int> buttons_of(const light_effect_view &page)
{
    QList<int> ids;
    for (QAbstractButton *b : page.effect_popup()->group()->buttons())
        ids << page.effect_popup()->group()->id(b);
    std::sort(ids.begin(), ids.end());
    return ids;
}

class EffectPopupTest : public EffectViewTest {};

TEST_F(EffectPopupTest, APageOffersTheEffectsOfItsTypesSetOnly)
{
    const EffectPageDescriptor calder = planted_calder();
    ASSERT_TRUE(light_effect_view_tarsis::kDescriptor.effects.has(kTarsisOnly));
    ASSERT_FALSE(popup_ids(fx::EffectSet{kTarsisOnly}, true).isEmpty()) << "the effect has no popup button";

    ShownPage tarsis(session, light_effect_view_tarsis::kDescriptor);
    ShownPage plantedCalder(session, calder);
    ASSERT_NE(tarsis.effect_popup(), nullptr);
    ASSERT_NE(plantedCalder.effect_popup(), nullptr);
    QList<int> tarsisIds = popup_ids(tarsis.descriptor().effects, true);
    QList<int> calderIds = popup_ids(calder.effects, true);
    std::sort(tarsisIds.begin(), tarsisIds.end());
    std::sort(calderIds.begin(), calderIds.end());
    EXPECT_EQ(buttons_of(tarsis), tarsisIds);
    EXPECT_EQ(buttons_of(plantedCalder), calderIds);
    for (int id : popup_ids(fx::EffectSet{kTarsisOnly}, true)) {
        EXPECT_NE(tarsis.effect_popup()->group()->button(id), nullptr) << "the Tarsis lacks mode " << id;
        EXPECT_EQ(plantedCalder.effect_popup()->group()->button(id), nullptr) << "the Calder offers mode " << id;
    }
    // For a person to look at: KV_SCREENSHOT_DIR names a folder.
    const QString dir = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        for (light_effect_view *page : {static_cast<light_effect_view *>(&tarsis), static_cast<light_effect_view *>(&plantedCalder)}) {
            page->resize(960, 640);
            page->effect_popup()->show();
            page->effect_popup()->raise();
            page->grab().save(QStringLiteral("%1/popup_%2.png").arg(dir).arg(page->device_type()));
        }
    }
    // Choosing it as a restore does finds no button: the page shows no such effect.
    QSignalSpy chosen(&plantedCalder, &light_effect_view::effect_control_count);
    plantedCalder.set_effect_control_count(popup_ids(fx::EffectSet{kTarsisOnly}, true).first());
    EXPECT_TRUE(chosen.isEmpty());
}

TEST_F(EffectPopupTest, ApplyOfAnEffectTheTypeHasNotSendsNothing)
{
    ShownPage page(session, planted_calder());
    QSignalSpy applied(&page, &light_effect_view::effect_apply_signals);
    for (int id : popup_ids(fx::EffectSet{kTarsisOnly}, true)) {
        page.report_choice(id);
        page.apply_button()->click();
        EXPECT_TRUE(applied.isEmpty()) << "APPLY carried mode " << id;
    }
    // An effect of its set is applied, with the page's type.
    const int kept = popup_ids(page.descriptor().effects, true).first();
    page.report_choice(kept);
    page.apply_button()->click();
    ASSERT_EQ(applied.size(), 1);
    EXPECT_EQ(applied.first().at(0).toInt(), light_effect_view_CalderKeyboard::kType);
    EXPECT_EQ(applied.first().at(1).toInt(), kept);
}

} // namespace
} // namespace effect_view_test
