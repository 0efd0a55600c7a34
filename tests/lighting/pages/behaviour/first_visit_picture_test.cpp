// The picture of a keyboard's page shown for the first time while the
// lighting page was out of view (another page of the window was open): once
// the lighting page comes into view, every LED of the picture, the edge
// included, shows the colour the keyboard's frames carry.
#include "page_behaviour.h"

#include "lighting/pages/keyboards/keyboard_page_picture.h"
#include "pictures/keyboard_key_view.h"
#include "pictures/keyboard_picture.h"


#include <map>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

class FirstVisit : public PageBehaviour, public ::testing::WithParamInterface<const LedModel *> {
protected:
    void TearDown() override
    {
        if (hub)
            hub->hide();
        PageBehaviour::TearDown();
    }

    keyboard_picture *picture() const
    {
        auto *adapter = dynamic_cast<keyboard_page_picture *>(page->picture());
        return adapter ? adapter->picture() : nullptr;
    }

    // The LEDs whose picture colour differs from the frame's entry, as text.
    QStringList differences(const Frame &frame) const
    {
        std::map<int, LedEntry> byId;
        for (const LedEntry &e : frame)
            byId[e.id] = e;
        QStringList out;
        for (const kv::commands::SendStep &step : kv::commands::buildSendPlan(model->frame, model->type, 0)) {
            if (step.ledId < 0 || step.pictureSlot < 0 || !byId.count(step.ledId))
                continue;
            keyboard_key_view *key = picture()->key_view(step.pictureSlot);
            if (!key)
                continue;
            const LedEntry &e = byId[step.ledId];
            if (key->red() != e.r || key->green() != e.g || key->blue() != e.b) {
                out << QStringLiteral("LED %1 (picture %2) sent %3,%4,%5 drawn %6,%7,%8")
                           .arg(step.ledId)
                           .arg(step.pictureSlot)
                           .arg(e.r)
                           .arg(e.g)
                           .arg(e.b)
                           .arg(key->red())
                           .arg(key->green())
                           .arg(key->blue());
            }
        }
        return out;
    }
};

TEST_P(FirstVisit, APageFirstShownOutOfViewShowsTheKeyboardsFrameOnceInView)
{
    open(*GetParam());
    ASSERT_FALSE(session.picture_seen()) << "the lighting page counts as seen before it is shown";
    // The start puts the profile's lighting on the keyboard while the window
    // shows another page.
    hub->read_light_apply_by_device(model->type, true);
    ASSERT_TRUE(wait_for([&] { return !frames().isEmpty(); })) << "the keyboard got no frame";
    for (int round = 0; round < 50 && reports_over(5) > 0; ++round) {
    }
    // What the keyboard shows: the last frame it was sent.
    const Frame last = frames().last();
    usb.clearCalls();

    // The keyboard's lighting page is chosen, then the lighting page comes into view.
    hub->select_effect_view(model->type);
    page = dynamic_cast<light_effect_view *>(hub->effect_view(model->type));
    ASSERT_NE(page, nullptr);
    ASSERT_NE(picture(), nullptr);
    hub->show();
    ASSERT_TRUE(session.picture_seen());

    QStringList wrong;
    const bool same = wait_for([&] {
        wrong = differences(last);
        return wrong.isEmpty();
    }, 2000);
    EXPECT_TRUE(same) << wrong.mid(0, 6).join(QLatin1String("; ")).toStdString() << " (" << wrong.size()
                      << " LEDs)";
}

std::string name_of(const ::testing::TestParamInfo<const LedModel *> &info) { return info.param->name; }

INSTANTIATE_TEST_SUITE_P(Keyboards, FirstVisit, ::testing::ValuesIn(keyboard_models()), name_of);

} // namespace
