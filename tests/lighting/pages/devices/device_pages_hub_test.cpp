// The lighting page with the real effect pages of the stands, desks, headsets,
// pads and bungee: switching through them and applying, restoring and
// resetting on each leaves nothing behind that a later call reaches (the
// sanitizer build reports any use of a deleted page).
#include "hub_fakes.h"

#include "lighting/pages/effect_view/light_effect_view.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPushButton>

using namespace kv::pages;
using namespace kv::pages::test;

namespace {

class DevicePagesHubTest : public HubTest {
protected:
    void SetUp() override
    {
        HubTest::SetUp();
        pageFactory = default_page_factory(session);
        make();
    }
};

TEST_F(DevicePagesHubTest, SwitchingThroughTheElevenPagesAndApplyingOnEach)
{
    const int types[] = {16, 19, 20, 3, 8, 2, 7, 9, 4, 17, 18};
    for (int round = 0; round < 2; ++round) {
        for (int type : types) {
            SCOPED_TRACE(type);
            QPointer<light_effect_page> previous = hub->effect_view(session.shown_type());
            hub->select_effect_view(type);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(previous.isNull() || previous == hub->effect_view(type));
            auto *page = dynamic_cast<light_effect_view *>(hub->effect_view(type));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->device_type(), type);
            const int last = page->effect_list()->count() - 1;
            page->effect_list()->setCurrentIndex(last);
            page->apply_button()->click();
            page->led_reset_button()->click();
            EXPECT_EQ(page->effect_list()->currentIndex(), 0);
            hub->change_language();
            page->keyboard_customized_left_function(1);
            page->apply_button()->click();
        }
    }
    // Every apply reached the command object of its own type.
    for (int type : types)
        EXPECT_FALSE(cmd(type).isEmpty()) << type;
}

} // namespace
