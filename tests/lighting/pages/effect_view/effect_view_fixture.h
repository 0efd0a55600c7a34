#pragma once
// A host page on the effect page base in a temporary profile root: device
// type 12, "PROFILE 1", the five fixed patterns and the user patterns a test
// asks for, pictures from the build's program folder.
#include "core/readini.h"
#include "lighting/pages/effect_view/colour_picker.h"
#include "lighting/pages/effect_view/colour_stop_bar.h"
#include "lighting/pages/combo_view.h"
#include "lighting/pages/effect_view/light_effect_view.h"
#include "tests/lighting/pages/common/pattern_page_fixture.h"
#include "tests/lighting/pages/common/panel_values.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace effect_view_test {

using namespace kv_test;

using kv::pages::ColourStopBar;
using kv::pages::light_effect_view;

constexpr int kType = 12;

inline constexpr kv::pages::EffectPageDescriptor kHostDescriptor =
    kv::pages::PageDescriptor(kType, "light_effect_view_CalderKeyboard").keysBelow(120).edgeAbove(140).resetCoversEdge(true);

class HostPage : public light_effect_view {
public:
    explicit HostPage(const kv::Session &session, QWidget *parent = nullptr)
        : light_effect_view(session, kHostDescriptor, parent)
    {
        resize(960, 640);
    }
    using light_effect_view::set_effect_mode_id;
};

// The mode ids whose panel is shown.
inline QList<int> shown_panels(const light_effect_view &page)
{
    QList<int> shown;
    for (int id = 0; id < kv::pages::kEffectModeCount; ++id) {
        if (page.panel_widget(id) && page.panel_widget(id)->isVisibleTo(&page))
            shown << id;
    }
    return shown;
}

using kv_test::PatternText;
using kv_test::StopRecorder;
using kv_test::two_stops;

class EffectViewTest : public kv_test::PatternPageTest<HostPage> {
protected:
    void SetUp() override
    {
        PatternPageTest::SetUp();
        type = kType;
        session.set_shown_type(kType);
        session.set_profile_name(kType, QStringLiteral("PROFILE 1"));
        for (int i = 0; i < 5; ++i)
            write_pattern(i, two_stops(10 * i, 0, 0, 0, 0, 10 * i));
    }

    // The user's own patterns 5, 6, ... (files pattern6.ini, ...), each distinct.
    void add_user_patterns(int count)
    {
        for (int i = 0; i < count; ++i)
            write_pattern(5 + i, two_stops(100 + i, 0, 0, 0, 0, 100 + i));
    }

    HostPage &make_page()
    {
        page = std::make_unique<HostPage>(session);
        page->show();
        return *page;
    }
};

} // namespace effect_view_test
