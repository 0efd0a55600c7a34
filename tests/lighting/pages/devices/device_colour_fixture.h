#pragma once
// A device effect page in a temporary profile root: the device type current,
// "PROFILE 1" active for it (and for the type whose profile holds its
// patterns), its five fixed patterns and the user patterns a test writes.
#include "core/readini.h"
#include "lighting/pages/effect_view/colour_panel_rules.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/colour_stop_bar.h"
#include "lighting/pages/effect_view/light_effect_view.h"
#include "tests/lighting/pages/common/pattern_page_fixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace device_colour_test {

using kv::pages::ColourStopBar;
using kv::pages::light_effect_view;

// The eleven device pages.
inline const int kPageTypes[] = {16, 19, 20, 3, 8, 2, 7, 9, 4, 17, 18};

using kv_test::PatternText;

// Stop 0 (r0, 0, 0) and stop 10 (0, 0, b10), nothing between.
inline PatternText two_stops(int r0, int b10)
{
    return kv_test::two_stops(r0, 0, 0, 0, 0, b10);
}

// The page's stop and pattern reports in order, with their values.
struct Reports : kv_test::StopRecorder {
    explicit Reports(light_effect_view *page) : StopRecorder(page, true) {}
};

class DeviceColourTest : public kv_test::PatternPageTest<light_effect_view> {
protected:
    DeviceColourTest() { type = 16; }
    // Makes `t` current with "PROFILE 1" and its fixed patterns (and `users` user patterns).
    void use_type(int t, int users = 0)
    {
        type = t;
        session.set_shown_type(t);
        session.set_profile_name(t, QStringLiteral("PROFILE 1"));
        for (int i = 0; i < 5 + users; ++i)
            write_pattern(i, two_stops(10 + i, 20 + i));
    }
    light_effect_view &make_page(int t, int users = 0)
    {
        use_type(t, users);
        return build_page();
    }
    // The page of the current type over the files as they are.
    light_effect_view &build_page()
    {
        page.reset(dynamic_cast<light_effect_view *>(kv::pages::default_page_factory(session)(type, nullptr)));
        EXPECT_TRUE(page);
        page->resize(940, 655);
        page->show();
        return *page;
    }
    // The page on user pattern `index` written with `t`.
    void open_user_pattern(int t, const PatternText &text, int index = 5)
    {
        use_type(t, index - 4);
        write_pattern(index, text);
        build_page();
        page->pattern_selector()->setCurrentIndex(index);
        ASSERT_EQ(page->pattern_selector()->currentIndex(), index);
    }
    // The colour-panel rules the page was built with.
    const kv::pages::ColourPanelRules &rules() const
    {
        const kv::pages::ColourPanelRules *own = page->descriptor().colourRules;
        EXPECT_TRUE(own) << "type " << type << " has a device page with colour rules of its own";
        return own ? *own : kv::pages::kKeyboardColourRules;
    }
    // Chooses the effect list's row of `modeId`; false when the page has none.
    bool choose(int modeId)
    {
        const kv::pages::EffectPageDescriptor &d = page->descriptor();
        for (int row = 0; row < d.listRowCount; ++row) {
            if (d.listRows[row].modeId == modeId) {
                page->effect_list()->setCurrentIndex(row);
                return true;
            }
        }
        return false;
    }
};

} // namespace device_colour_test
