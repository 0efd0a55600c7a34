// The colour panel shows the colour APPLY sends. Whenever the page puts a
// colour of its own (an effect chosen, a profile or device put back, LED
// RESET), the R, G and B fields, the colour code and the ring round the wheel
// show one colour, and the next APPLY sends that colour to the key area.
#include "page_behaviour.h"

#include "lighting/effects/framework/effect_rows.h"
#include "lighting/pages/effect_view/colour_picker.h"


#include <QColor>
#include <QLineEdit>

using namespace kv::pages;
using namespace kv::pages::test;
using kv::effects::EffectKind;
using kv::effects::EffectZone;

namespace {

const int kStatic = kv::effects::effect_row(EffectKind::Static, EffectZone::Main)->modeId;
const int kPulse = kv::effects::effect_row(EffectKind::Pulse, EffectZone::Main)->modeId;

// What the user does before looking at the panel and pressing APPLY.
struct Step {
    enum What { Choose, Pick, Apply, Profile, Revisit, Reset } what;
    int value = 0;         // the mode id chosen, or the profile slot
    QRgb colour = 0;       // the colour picked
};

struct Scenario {
    const char *name;
    std::vector<Step> steps;
};

const Scenario kScenarios[] = {
    // A blue Static applied, then Pulse chosen.
    {"another effect after an applied colour",
     {{Step::Choose, kStatic}, {Step::Pick, 0, qRgb(0, 0, 255)}, {Step::Apply}, {Step::Choose, kPulse}}},
    // Green chosen but not applied, then another effect.
    {"another effect after a picked colour",
     {{Step::Choose, kStatic}, {Step::Pick, 0, qRgb(0, 255, 0)}, {Step::Choose, kPulse}}},
    // A green Static on the first profile, then the second profile, as new.
    {"another profile",
     {{Step::Choose, kStatic}, {Step::Pick, 0, qRgb(0, 255, 0)}, {Step::Apply}, {Step::Profile, 2}}},
    // The page put back as a visit of the device puts it back.
    {"the device's page again",
     {{Step::Choose, kStatic}, {Step::Pick, 0, qRgb(0, 0, 255)}, {Step::Apply}, {Step::Choose, kPulse},
      {Step::Pick, 0, qRgb(0, 255, 0)}, {Step::Revisit}}},
    {"LED RESET, then another effect",
     {{Step::Choose, kStatic}, {Step::Pick, 0, qRgb(0, 0, 255)}, {Step::Apply}, {Step::Reset}, {Step::Choose, kPulse}}},
};

struct Case {
    const LedModel *model;
    const Scenario *scenario;
};

void PrintTo(const Case &c, std::ostream *os) { *os << c.model->name << ": " << c.scenario->name; }

std::vector<Case> cases()
{
    std::vector<Case> out;
    for (const LedModel *m : led_models()) {
        for (const Scenario &s : kScenarios)
            out.push_back({m, &s});
    }
    return out;
}

QString hex(const QColor &c) { return c.name().mid(1); }

class ColourFields : public PageBehaviour, public ::testing::WithParamInterface<Case> {
protected:
    void run(const Step &step)
    {
        switch (step.what) {
        case Step::Choose: choose(step.value); break;
        case Step::Pick: pick_colour(qRed(step.colour), qGreen(step.colour), qBlue(step.colour)); break;
        case Step::Apply: apply(); settle(); break;
        case Step::Profile:
            // As the profile column's choice does.
            session.set_profile_name(model->type,
                                                                 QStringLiteral("PROFILE %1").arg(step.value));
            hub->reload_pattern();
            hub->read_customized_color(model->type);
            hub->read_light_apply_by_device(model->type, true);
            settle();
            break;
        case Step::Revisit:
            hub->select_effect_view(model->type);
            page = dynamic_cast<light_effect_view *>(hub->effect_view(model->type));
            ASSERT_NE(page, nullptr);
            break;
        case Step::Reset: led_reset(); settle(); break;
        }
    }

    // The colour the panel shows; the fields, the code and the ring agree.
    QColor shown()
    {
        ColourPicker *p = page->picker();
        const QColor fields = field_colour();
        const QColor ring(p->red(), p->green(), p->blue());
        EXPECT_EQ(p->code_field()->text().toStdString(), hex(fields).toStdString()) << "the code and the fields differ";
        EXPECT_EQ(hex(ring).toStdString(), hex(fields).toStdString()) << "the wheel's ring and the fields differ";
        return fields;
    }
};

// Which of red, green and blue are lit: a frame of a pulse or at a lower
// brightness keeps the colour's channels.
int channels(int r, int g, int b) { return (r ? 4 : 0) | (g ? 2 : 0) | (b ? 1 : 0); }

TEST_P(ColourFields, TheColourShownIsTheColourApplySends)
{
    const Case &c = GetParam();
    open(*c.model);
    for (const Step &step : c.scenario->steps)
        run(step);
    const QColor colour = shown();
    const int chosenId = chosen();

    usb.clearCalls();
    apply();
    const Frame keys = first_lit(EffectZone::Main);
    ASSERT_FALSE(keys.isEmpty()) << "APPLY lit no key";
    for (const LedEntry &e : keys) {
        if (e.r || e.g || e.b) {
            ASSERT_EQ(channels(e.r, e.g, e.b), channels(colour.red(), colour.green(), colour.blue()))
                << "the panel shows " << qPrintable(hex(colour)) << ", LED " << e.id << " got "
                << qPrintable(hex(QColor(e.r, e.g, e.b))) << " (mode " << chosenId << ")";
        }
    }
    // The record APPLY wrote holds the colour shown.
    const QMap<QString, QString> record = section(section_of(EffectZone::Main));
    EXPECT_EQ(QColor(record.value("color_r").toInt(), record.value("color_g").toInt(), record.value("color_b").toInt()),
              colour)
        << qPrintable(describe(record));
}

std::string name_of(const ::testing::TestParamInfo<Case> &info)
{
    std::string name = std::string(info.param.model->name) + "_" + info.param.scenario->name;
    for (char &ch : name) {
        if (!isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    }
    return name + "_" + std::to_string(info.index);
}

INSTANTIATE_TEST_SUITE_P(Models, ColourFields, ::testing::ValuesIn(cases()), name_of);

} // namespace
