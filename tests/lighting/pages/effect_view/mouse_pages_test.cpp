// The three mouse lighting pages on the page base.
#include "effect_view_fixture.h"

#include "lighting/pages/calder_mouse_wifi/light_effect_view_CalderMouseWIFI.h"
#include "lighting/pages/moravel_mouse/light_effect_view_MoravelMouse.h"
#include "lighting/pages/panels/effect_panel.h"
#include "lighting/pages/panels/light_music_view.h"
#include "lighting/pages/panels/light_wave_view.h"
#include "lighting/pages/tarsismouse/light_effect_view_tarsismouse.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <functional>

namespace effect_view_test {
namespace {

using kv::pages::EffectPageDescriptor;
using kv::pages::EffectPagePicture;

// Runs the same checks over three mouse pages, types 6, 13 and 14, and pins down where they
// differ. A table supplies a factory and the expected row count for each type, and the fixture's
// make() turns an entry into a shown page that the test owns. Unlike a list whose rows match the
// mode ids, these lists skip effects, so tests find rows by text and compare the reported id
// separately. The differences lie in missing effects, wave directions, pattern reset and typed
// colours.
struct MousePage {
    int type;
    std::function<light_effect_view *(const kv::Session &)> make;
    int rows;
};

// Tests also reach entries by index (0 is type 6, 1 is type 13, 2 is type 14), so the order
// matters. Each factory returns a new page without a parent, which the caller must own.
const MousePage kMice[] = {
    {6, [](const kv::Session &s) { return new kv::pages::light_effect_view_tarsismouse(s); }, 9},
    {13, [](const kv::Session &s) { return new kv::pages::light_effect_view_MoravelMouse(s); }, 9},
    {14, [](const kv::Session &s) { return new kv::pages::light_effect_view_CalderMouseWIFI(s); }, 6},
};

class MousePagesTest : public EffectViewTest {
protected:
    void SetUp() override
    {
        EffectViewTest::SetUp();
        for (int type : {6, 13, 14})
            session.set_profile_name(type, QStringLiteral("PROFILE 1"));
    }
    std::unique_ptr<light_effect_view> make(const MousePage &m)
    {
        // The raw pointer from the table goes straight into a unique_ptr, as nothing else would
        // delete a page without a parent.
        std::unique_ptr<light_effect_view> p(m.make(session));
        p->show();
        return p;
    }
    static int row_of(const light_effect_view &p, const char *text)
    {
        // findText matches the exact text and gives -1 if the row is absent. Passed on to
        // setCurrentIndex, -1 would clear the selection.
        return p.effect_list()->findText(QLatin1String(text));
    }
};

TEST_F(MousePagesTest, ListsPanelsAndWhatEachRowReports)
{
    for (const MousePage &m : kMice) {
        auto page = make(m);
        EXPECT_EQ(page->effect_list()->count(), m.rows) << m.type;
        EXPECT_EQ(page->effect_list()->geometry(), QRect(38, 417, 175, 23));
        EXPECT_EQ(page->effect_panel(0)->geometry(), QRect(0, 442, 475, 220));
        EXPECT_TRUE(page->effect_panel(0)->isVisibleTo(page.get()));
        QSignalSpy count(page.get(), &light_effect_view::effect_control_count);
        // The row is looked up by text, yet the report must be mode id 5 on all three mice.
        page->effect_list()->setCurrentIndex(row_of(*page, "Spectrum Cycling"));
        ASSERT_EQ(count.size(), 1);
        EXPECT_EQ(count.at(0).at(0).toInt(), 5) << m.type;
        // Sync is off for Spectrum Cycling and on for row 3, so the answer follows the selected
        // effect.
        EXPECT_FALSE(page->sync_all());
        page->effect_list()->setCurrentIndex(3);
        EXPECT_TRUE(page->sync_all());
    }
    auto series = make(kMice[0]);
    QSignalSpy count(series.get(), &light_effect_view::effect_control_count);
    // This list has nine rows, 0 to 8, so the reported 9 can't be a row index: it is the mode id.
    series->effect_list()->setCurrentIndex(row_of(*series, "Randrop"));
    EXPECT_EQ(count.last().at(0).toInt(), 9);
    EXPECT_EQ(row_of(*series, "Sound  Control"), 7);
}

TEST_F(MousePagesTest, RestoringAnEffectTheMouseLacksSelectsStatic)
{
    struct Case {
        int page; // index into kMice
        int mode;
        const char *row;
    };
    // Mode 6 shows the difference between the pages: it gives Reactive on index 2, the wireless
    // mouse, and Static on the other two. Mode 99 belongs to no effect and falls back in the same
    // way as a known effect that the list lacks.
    const Case cases[] = {{0, 4, "Static"},   {1, 4, "Static"}, {2, 4, "Static"}, {0, 6, "Static"},
                          {1, 6, "Static"},   {2, 6, "Reactive"}, {0, 12, "System Temperature"}, {2, 11, "Static"},
                          {1, 99, "Static"}};
    for (const Case &c : cases) {
        auto page = make(kMice[c.page]);
        // Starting from row 2 makes the fallback a real change of row. A page still on its first
        // row would pass without doing anything.
        page->effect_list()->setCurrentIndex(2);
        page->set_effect_control_count(c.mode);
        EXPECT_EQ(page->effect_list()->currentText(), QLatin1String(c.row)) << kMice[c.page].type << " " << c.mode;
    }
}

TEST_F(MousePagesTest, TheWirelessWaveRunsUpOrDownOnly)
{
    auto wireless = make(kMice[2]);
    wireless->set_effect_control_count(3);
    auto *wave = wireless->panel<light_wave_view>(3);
    // The first two option buttons still exist on the wireless mouse but are hidden, so
    // optionButton() can be called on any of the pages.
    EXPECT_FALSE(wave->optionButton(0)->isVisibleTo(wave));
    EXPECT_FALSE(wave->optionButton(1)->isVisibleTo(wave));
    auto series = make(kMice[0]);
    series->set_effect_control_count(3);
    EXPECT_TRUE(series->panel<light_wave_view>(3)->optionButton(0)->isVisibleTo(series->effect_panel(3)));
}

TEST_F(MousePagesTest, HidingUnderWaveKeepsThePatternExceptOnTheWirelessMouse)
{
    for (const MousePage &m : kMice) {
        readini store;
        // File numbers start at 1 and rows at 0, so files 1 to 7 fill rows 0 to 6.
        for (int i = 0; i < 7; ++i)
            ASSERT_TRUE(store.newini_light_pattern_file(i + 1, QStringLiteral("PROFILE 1"), m.type));
        auto page = make(m);
        page->set_effect_control_count(3);
        page->change_pattern_cpountb_by_socker(6);
        // Passing true hides the selector. Afterwards types 6 and 13 still have row 6 current,
        // while type 14 has gone back to row 0.
        page->set_pattern_on_off(true);
        EXPECT_EQ(page->pattern_selector()->currentIndex(), m.type == 14 ? 0 : 6) << m.type;
    }
}

TEST_F(MousePagesTest, TypingLeavesTheStopOnTheCoBrandedAndWirelessMice)
{
    for (int type : {13, 14, 6}) {
        // The three types are all in the table, so the search finds an entry and its result can be
        // dereferenced.
        const MousePage &m = *std::find_if(std::begin(kMice), std::end(kMice), [&](const MousePage &p) { return p.type == type; });
        auto page = make(m);
        page->set_effect_control_count(11);
        auto *music = page->panel<light_music_view>(11);
        // A swatch must be pressed first to make stop 0 the one being edited. A page may have no
        // panel for mode 11, and then just the colour signal is checked.
        if (music)
            QTest::mousePress(music, Qt::LeftButton, {}, music->swatch(0)->geometry().center());
        QSignalSpy code(page.get(), &light_effect_view::effect_color_code);
        page->picker()->green_field()->setText(QStringLiteral("77"));
        // Setting the text once must send one colour code, carrying the device type first, whether
        // or not a stop changes.
        ASSERT_EQ(code.size(), 1) << type;
        EXPECT_EQ(code.at(0).at(0).toInt(), type);
        if (music) {
            // The comparison works in both directions: on type 6 the green of stop 0 must become
            // 77, and on another type with this panel it must not.
            EXPECT_EQ(music->colours().g[0] == 77, type == 6) << type;
        }
    }
}

TEST_F(MousePagesTest, LanguageChangeRestylesTheButtons)
{
    // The font is stored before the page is made and change_language is called, since the button
    // style is built from it.
    session.set_font_family(QStringLiteral("Noto Sans"));
    auto page = make(kMice[1]);
    page->change_language();
    // The shared text stops inside the pressed rule, and each button adds its own ending. The
    // endings differ by one leading space, which counts because style sheets are compared as plain
    // text.
    const QString face =
        QStringLiteral("QPushButton {border-image: url(\"" KV_BIN_DIR "/Image/base/UI-Design-2016_Keyboard_out2_132_373.641.png\"); "
                       "color:white; background:transparent; font-family:Noto Sans; } QPushButton:pressed{");
    EXPECT_EQ(page->apply_button()->styleSheet(), face + "color:red;}");
    EXPECT_EQ(page->led_reset_button()->styleSheet(), face + " color:red;}");
    EXPECT_EQ(page->stop_bar()->add_button()->styleSheet(), page->button_style());
    EXPECT_EQ(page->stop_bar()->del_button()->styleSheet(), page->button_style());
    // The caption keeps its fixed font, while the two buttons compared first carry the session's
    // Noto Sans.
    EXPECT_EQ(page->stop_bar()->caption()->styleSheet(), QStringLiteral("color:white;  font-family:Arial Unicode MS"));
}

} // namespace
} // namespace effect_view_test
