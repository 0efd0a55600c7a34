// The effect pages of the stands, desks, headset, pads and bungee: their
// lists, panels and pictures, what they emit when built, chosen and restored.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <iterator>
#include <memory>

#include "lighting/pages/devices/device_effect_pages.h"
#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/panels/effect_panel.h"
#include "lighting/pages/panels/light_cpu_view.h"
#include "lighting/pages/panels/light_music_view.h"
#include "lighting/pages/panels/light_rain_view.h"
#include "lighting/pages/panels/light_wave_view.h"
#include "pictures/devices/device_picture.h"
#include "pictures/keyboard_key_view.h"
#include "tests/lighting/pages/common/panel_values.h"

namespace {

using kv::pages::light_effect_view;
using namespace kv_test;

// A page of a window session of its own.
std::unique_ptr<light_effect_view> page_of(int type)
{
    const kv::Session session;
    // The null parent leaves the returned pointer as the sole owner. If the factory gives
    // something that is not a light_effect_view the cast yields null, which is why the table test
    // asserts the page before using it.
    return std::unique_ptr<light_effect_view>(
        dynamic_cast<light_effect_view *>(kv::pages::default_page_factory(session)(type, nullptr)));
}

// Returns the texts in list order, so one comparison covers wording, number and position of the
// entries.
QStringList rows_of(const light_effect_view &page)
{
    QStringList rows;
    for (int i = 0; i < page.effect_list()->count(); ++i)
        rows << page.effect_list()->itemText(i);
    return rows;
}

// Walks the ids upward, so the result is sorted by mode id and can be compared with a literal
// list. Ids for which the page has no panel are skipped. With shownOnly set, visibility is judged
// relative to the page, which therefore need not be on screen.
QList<int> panels_of(const light_effect_view &page, bool shownOnly)
{
    QList<int> ids;
    for (int id = 0; id < kv::pages::kEffectModeCount; ++id) {
        auto *panel = page.effect_panel(id);
        if (panel && (!shownOnly || panel->isVisibleTo(&page)))
            ids << id;
    }
    return ids;
}

// These lists copy the page texts letter for letter, including the two spaces in "Sound  Control"
// and the spelling "Randrop" on some pages. Tidying a string here breaks the comparison with the
// page.
const QStringList kStand{"Static", "Pulse", "Flash", "Spiral Rainbow", "Spectrum Cycling", "Raindrop",
                         "Snake Marquee", "Sound  Control", "System Temperature"};
// Shared by types 2 and 4. It has no Flash entry, so the rows after Pulse stand one place higher
// than in the stand's list.
const QStringList kDisk{"Static", "Pulse", "Spiral Rainbow", "Spectrum Cycling", "Randrop", "Snake Marquee",
                        "Sound  Control", "System Temperature"};
// Shared by types 7 and 9. Mode 2 reads "Blink" here, and neither Spiral Rainbow nor Snake Marquee
// is offered.
const QStringList kZones{"Static", "Pulse", "Blink", "Spectrum Cycling", "Randrop", "Sound  Control",
                         "System Temperature"};
// Differs from the stand's list only in the spelling of the sixth entry; used by types 17 and 18.
const QStringList kBungee{"Static", "Pulse", "Flash", "Spiral Rainbow", "Spectrum Cycling", "Randrop",
                          "Snake Marquee", "Sound  Control", "System Temperature"};

// The bungee's entries without Sound Control, which is why type 20 has no panel 11.
const QStringList kHeadset{"Static", "Pulse", "Flash", "Spiral Rainbow", "Spectrum Cycling", "Randrop",
                           "Snake Marquee", "System Temperature"};
const QStringList kWirra{"Static", "Pulse", "Flash", "Spectrum Cycling"};

// The mode slots of every page; ZaZivevUre has the first seven only.
const char *const kModeSlots[] = {"effect_static_mode_set(kv::pages::FieldValue)", "effect_puls_mode_set(kv::pages::FieldValue)",
                                  "effect_flash_mode_set(kv::pages::FieldValue)",  "effect_spectrum_mode_set(kv::pages::FieldValue)",
                                  "effect_rain_mode_set(kv::pages::FieldValue)",   "effect_music_mode_set(kv::pages::FieldValue)",
                                  "effect_cpu_mode_set(kv::pages::FieldValue)",    "effect_gyrate_mode_set(kv::pages::FieldValue)",
                                  "effect_marquee_mode_set(kv::pages::FieldValue)", "effect_scan_outside_mode_set(kv::pages::FieldValue)",
                                  "effect_radar_outside_mode_set(kv::pages::FieldValue)"};
// Slots that only the Edge pages have. The strings must be in the normalized form Qt's meta-object
// uses, with no spaces and the full type name, because indexOfSlot compares text and returns -1 on
// any difference.
const char *const kEdgeSlots[] = {
    "effect_wave_mode_set(kv::pages::FieldValue)",          "effect_reactive_mode_set(kv::pages::FieldValue)",
    "effect_arrow_mode_set(kv::pages::FieldValue)",         "effect_ripple_mode_set(kv::pages::FieldValue)",
    "effect_static_outside_mode_set(kv::pages::FieldValue)", "effect_puls_outside_mode_set(kv::pages::FieldValue)",
    "effect_flash_outside_mode_set(kv::pages::FieldValue)",  "effect_wave_outside_mode_set(kv::pages::FieldValue)",
    "effect_gyrate_outside_mode_set(kv::pages::FieldValue)", "effect_spectrum_outside_mode_set(kv::pages::FieldValue)",
    "effect_reactive_outside_mode_set(kv::pages::FieldValue)", "effect_arrow_outside_mode_set(kv::pages::FieldValue)",
    "effect_rain_outside_mode_set(kv::pages::FieldValue)",  "effect_marquee_outside_mode_set(kv::pages::FieldValue)",
    "effect_music_outside_mode_set(kv::pages::FieldValue)", "effect_cpu_outside_mode_set(kv::pages::FieldValue)"};
// The slots and signals every page has besides its mode slots.
const char *const kPageSlots[] = {"effect_control_function()",
                                  "effect_apply_function()",
                                  "effect_led_reset_function()",
                                  "key_r_add_insertcombo_function()",
                                  "key_r_dle_insertcombo_function()",
                                  "key_r_base_layer_combo_function(int)",
                                  "connect_keyboard_view_set_function(int)",
                                  "connect_keyboard_view_set_color_buf_function(int,int,int,int,int)",
                                  "keyboard_customized_left_function(int)",
                                  "keyboard_customized_right_function(int)"};
const char *const kPageSignals[] = {"effect_mode_set(kv::pages::PanelValue)",
                                    "effect_color_code(int,int,int,int)",
                                    "effect_control_count(int)",
                                    "effect_apply_signals(int,int)",
                                    "effect_led_reset_emit()",
                                    "effect_r_base_layer_combo_count(int)",
                                    "connect_effect_view_set_color_buf(int,int,int,int,int)",
                                    "effect_keyboard_customized_left(int)",
                                    "effect_keyboard_customized_right(int)"};

// Which slots a page must and must not have. Zones has the first seven mode slots plus
// set_pattern_on_off, Full has the eleven mode slots, and Edge has those eleven plus the
// kEdgeSlots.
enum class Slots { Zones, Full, Edge };

// Calls a slot by name, the way the table test requires it to be reachable. The type name inside
// Q_ARG must match the slot's parameter type as registered, or the call returns false. ASSERT_TRUE
// leaves only this helper, so the calling test runs on after a failure.
void invoke(QObject *page, const char *slot, FieldValue value)
{
    ASSERT_TRUE(QMetaObject::invokeMethod(page, slot, Q_ARG(kv::pages::FieldValue, value))) << slot;
}

// One table drives the checks for the eleven pages: class and context names, list texts, panels,
// picture, mode ids, restore methods and the slot interface. A new entry in a page's list needs
// its text in rows and its id at the same position in modes.
TEST(DeviceEffectPages, EachPageMatchesItsMemberTables)
{
    // Panels: in mode-id order; WirraPro's System Temperature is shown by no entry.
    const struct {
        int type;
        const char *page;
        const char *picture;
        int pictureHeight;
        QStringList rows;
        // Runs parallel to rows. On type 8, for instance, row 3 is Spectrum Cycling and its id is
        // 5, so row and id must not be used for one another.
        QList<int> modes; // the mode id of each row
        // May hold more ids than modes, since a page can build a panel that no entry shows: 4 and
        // 10 on type 9, 2 and 3 on type 4, 3 on type 18.
        QList<int> panels;
        // A listed mode is not necessarily restorable. Type 19 offers mode 4 but does not answer
        // its restore, and mode 12 is not exercised by the restorers below.
        QList<int> restored; // the restore methods the page answers
        Slots slotSet;
    } cases[] = {
        {16, "light_effect_view_calder_headset_stand", "calder_headset_stand_view", 292, kStand,
         {0, 1, 2, 4, 5, 9, 10, 11, 12}, {0, 1, 2, 4, 5, 9, 10, 11, 12}, {0, 1, 2, 4, 5, 9, 10, 11}, Slots::Full},
        {19, "light_effect_view_CalderDesk", "keyboard_CalderDesk_view", 292,
         {"Static", "Pulse", "Flash", "Spiral Rainbow", "Spectrum Cycling", "Raindrop", "Snake Marquee",
          "System Temperature"},
         {0, 1, 2, 4, 5, 9, 10, 12}, {0, 1, 2, 4, 5, 9, 10, 12}, {0, 1, 2, 5, 9, 10}, Slots::Full},
        {20, "light_effect_view_CalderHeadset", "Calder_headset_view", 292, kHeadset, {0, 1, 2, 4, 5, 9, 10, 12},
         {0, 1, 2, 4, 5, 9, 10, 12}, {0, 1, 2, 4, 5, 9, 10}, Slots::Full},
        {3, "light_effect_view_headsetstand", "headsetstand_view", 292,
         {"Static", "Pulse", "Spiral Rainbow", "Spectrum Cycling", "Raindrop", "Snake Marquee", "Sound  Control",
          "System Temperature"},
         {0, 1, 4, 5, 9, 10, 11, 12}, {0, 1, 4, 5, 9, 10, 11, 12}, {0, 1, 4, 5, 9, 10, 11}, Slots::Full},
        {8, "light_effect_view_WirraPro", "WirraPro_view", 292, kWirra, {0, 1, 2, 5}, {0, 1, 2, 5, 12}, {0, 1, 5},
         Slots::Full},
        {2, "light_effect_view_kvrdisk", "kvrdisk_view", 290, kDisk, {0, 1, 4, 5, 9, 10, 11, 12},
         {0, 1, 4, 5, 9, 10, 11, 12}, {0, 1, 4, 5, 9, 10, 11}, Slots::Full},
        {7, "light_effect_view_ZaZivevUre", "keyboard_ZaZivevUre_view", 290, kZones, {0, 1, 2, 5, 9, 11, 12},
         {0, 1, 2, 5, 9, 11, 12}, {0, 1, 5, 9, 11}, Slots::Zones},
        {9, "light_effect_view_R540mousepad", "keyboard_R540mousepad_view", 290, kZones, {0, 1, 2, 5, 9, 11, 12},
         {0, 1, 2, 4, 5, 9, 10, 11, 12}, {0, 1, 5, 9, 11}, Slots::Edge},
        {4, "light_effect_view_mousepad", "keyboard_mousepad_view", 292, kDisk, {0, 1, 4, 5, 9, 10, 11, 12},
         {0, 1, 2, 3, 4, 5, 9, 10, 11, 12}, {0, 1, 4, 5, 9, 10, 11}, Slots::Edge},
        {17, "light_effect_view_moravelBungee", "keyboard_moravelBungee_view", 292, kBungee,
         {0, 1, 2, 4, 5, 9, 10, 11, 12}, {0, 1, 2, 4, 5, 9, 10, 11, 12}, {0, 1, 2, 4, 5, 9, 10, 11}, Slots::Edge},
        {18, "light_effect_view_moravelmousepad", "keyboard_moravelmousepad_view", 292, kBungee,
         {0, 1, 2, 4, 5, 9, 10, 11, 12}, {0, 1, 2, 3, 4, 5, 9, 10, 11, 12}, {0, 1, 2, 4, 5, 9, 10, 11}, Slots::Edge},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.page);
        auto page = page_of(c.type);
        ASSERT_TRUE(page);
        const QMetaObject *meta = page->metaObject();
        EXPECT_STREQ(meta->className(), (std::string("kv::pages::") + c.page).c_str());
        // The context is the class name without its namespace, so renaming a class without its
        // context, or the reverse, fails here.
        EXPECT_STREQ(page->translation_context(), c.page);
        EXPECT_EQ(page->device_type(), c.type);
        ASSERT_TRUE(page->effect_list());
        EXPECT_EQ(page->effect_selector(), nullptr);
        EXPECT_EQ(rows_of(*page), c.rows);
        EXPECT_EQ(panels_of(*page, false), c.panels);

        // The picture, 800 wide at x 120.
        ASSERT_TRUE(page->picture());
        EXPECT_EQ(page->picture()->geometry(), QRect(120, 0, 800, c.pictureHeight));
        // value(0) gives null for an empty child list instead of failing on the index, and the
        // assertion after it then stops the test cleanly.
        const QObject *picture = page->picture()->children().value(0);
        ASSERT_TRUE(picture);
        // The drawing classes are compared without a namespace prefix, unlike the page classes
        // above, which carry kv::pages.
        EXPECT_STREQ(picture->metaObject()->className(), c.picture);

        // List table: each row reports its mode id; restore table: each mode
        // id selects its row, any other id row 0.
        QSignalSpy count(page.get(), &light_effect_view::effect_control_count);
        // Runs from the last row down to 0. The list already stands on row 0, and setting the
        // current row again would report nothing, so an upward walk would fail on its first step.
        for (int row = c.rows.size() - 1; row >= 0; --row) {
            count.clear();
            page->effect_list()->setCurrentIndex(row);
            ASSERT_EQ(count.size(), 1);
            EXPECT_EQ(count.at(0).at(0).toInt(), c.modes.at(row));
        }
        // Goes one step past the valid ids at both ends. A missing id gives -1 from indexOf, and
        // max turns that into row 0: on type 8, id 5 gives row 3 while id 12, a panel without an
        // entry, gives row 0.
        for (int id = -1; id <= kv::pages::kEffectModeCount; ++id) {
            page->set_effect_control_count(id);
            EXPECT_EQ(page->effect_list()->currentIndex(), std::max(0, int(c.modes.indexOf(id)))) << "mode " << id;
        }

        // APPLY reports the page's own type.
        QSignalSpy apply(page.get(), &light_effect_view::effect_apply_signals);
        page->apply_button()->click();
        ASSERT_EQ(apply.size(), 1);
        EXPECT_EQ(apply.at(0).at(0).toInt(), c.type);

        // Restore methods: only the page's own reach their panels.
        QSignalSpy modes(page.get(), &light_effect_view::effect_mode_set);
        // A restore is recognised by the effect_mode_set it causes. The levels therefore have to
        // differ from what the panel shows, as a slider set to its present value signals nothing.
        // The third level is the speed and the fourth the brightness, as the Raindrop case further
        // down confirms.
        const struct {
            int id;
            std::function<void()> call;
        } restorers[] = {
            {0, [&] { page->restore_panel(0, kv::pages::PanelLevels{1, 0, 0, 2}); }},     {1, [&] { page->restore_panel(1, kv::pages::PanelLevels{1, 0, 2, 0}); }},
            {2, [&] { page->restore_panel(2, kv::pages::PanelLevels{1, 0, 2, 0}); }},      {4, [&] { page->restore_panel(4, kv::pages::PanelLevels{1, 0, 2, 2}); }},
            {5, [&] { page->restore_panel(5, kv::pages::PanelLevels{0, 0, 2, 2}); }},   {9, [&] { page->restore_panel(9, kv::pages::PanelLevels{1, 0, 2, 2}); }},
            {10, [&] { page->restore_panel(10, kv::pages::PanelLevels{1, 1, 2, 2}); }},
        };
        QList<int> restored;
        for (const auto &r : restorers) {
            // Cleared before each call, so that a report left by the previous restore isn't
            // credited to this one.
            modes.clear();
            r.call();
            if (!modes.isEmpty())
                restored << r.id;
        }
        // Sound Control is judged by its checked option and not by a signal. The option is first
        // set to -1, so that finding 2 afterwards can only come from the restore. Pages without
        // the panel simply don't add 11.
        auto *music = page->panel<light_music_view>(11);
        if (music) {
            music->music_change_function(-1);
            page->restore_panel(11, kv::pages::PanelLevels{2, 0, 0, 0});
            if (music->checkedOption() == 2) // MODE 3
                restored << 11;
        }
        // The ids were collected in ascending order with 11 last, so the expected lists must be
        // sorted too.
        EXPECT_EQ(restored, c.restored);

        // The slot interface the lighting page and the panels address by name.
        for (const char *slot : kPageSlots)
            EXPECT_GE(meta->indexOfSlot(slot), 0) << slot;
        for (const char *signal : kPageSignals)
            EXPECT_GE(meta->indexOfSignal(signal), 0) << signal;
        // The comparison works in both directions: the first seven slots must exist on each page,
        // the remaining four must be absent on the Zones page and present elsewhere.
        for (std::size_t i = 0; i < std::size(kModeSlots); ++i)
            EXPECT_EQ(meta->indexOfSlot(kModeSlots[i]) >= 0, i < 7 || c.slotSet != Slots::Zones) << kModeSlots[i];
        // Also fails if a page that is not an Edge page gains one of these slots.
        for (const char *slot : kEdgeSlots)
            EXPECT_EQ(meta->indexOfSlot(slot) >= 0, c.slotSet == Slots::Edge) << slot;
        EXPECT_EQ(meta->indexOfSlot("set_pattern_on_off(bool)") >= 0, c.slotSet == Slots::Zones);
    }
}

// Type 16 serves as the counterpart in both halves: it shows the fourth music swatch that types 7
// and 9 hide, and the customised choice that type 8 hides.
TEST(DeviceEffectPages, ThreeZonePadsShowThreeMusicColoursAndTheHeadsetNoCustomisedChoice)
{
    for (int type : {7, 9, 16}) {
        SCOPED_TRACE(type);
        auto page = page_of(type);
        auto *music = page->panel<light_music_view>(11);
        ASSERT_TRUE(music);
        EXPECT_EQ(music->swatch(3)->isVisibleTo(music), type == 16);
    }
    auto wirra = page_of(8);
    auto stand = page_of(16);
    // The CUSTOMIZED choice of Static (1), Pulse and Flash (2).
    for (const auto &[id, code] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{2, 2}}) {
        // The button object still exists on the hidden side; it is dereferenced here and only its
        // visibility differs.
        EXPECT_FALSE(wirra->effect_panel(id)->optionButton(code)->isVisibleTo(wirra->effect_panel(id))) << id;
        EXPECT_TRUE(stand->effect_panel(id)->optionButton(code)->isVisibleTo(stand->effect_panel(id))) << id;
    }
}

TEST(DeviceEffectPages, AfterConstructionOnlyStaticShows)
{
    // One session serves all the pages of this test, unlike page_of, which makes a new one per
    // page. A page must open the same way whichever types were built from that session before it.
    const kv::Session session;
    for (int type : {2, 3, 4, 7, 8, 9, 16, 17, 18, 19, 20}) {
        SCOPED_TRACE(type);
        auto *page = dynamic_cast<light_effect_view *>(kv::pages::default_page_factory(session)(type, nullptr));
        ASSERT_TRUE(page);
        // Takes ownership at once, so the page is destroyed at the end of each round even when a
        // check fails.
        std::unique_ptr<light_effect_view> owner(page);
        EXPECT_EQ(page->effect_list()->currentIndex(), 0);
        EXPECT_EQ(panels_of(*page, true), QList<int>{0});
        // Static has no use for patterns, so the pattern row starts hidden; choosing mode 4 later
        // brings it up.
        EXPECT_FALSE(page->pattern_selector()->isVisibleTo(page));
    }
}

TEST(DeviceEffectPages, ChoosingAndRestoringMapRowsToModeIds)
{
    auto page = page_of(16);
    QSignalSpy count(page.get(), &light_effect_view::effect_control_count);
    QSignalSpy modes(page.get(), &light_effect_view::effect_mode_set);

    // A stored Spiral Rainbow stands on its row and shows the pattern row.
    page->set_effect_control_count(4);
    // Mode 4 is the fourth entry of the stand's list, whose ids run 0, 1, 2, 4, because mode 3 is
    // not offered.
    EXPECT_EQ(page->effect_list()->currentIndex(), 3);
    ASSERT_EQ(count.size(), 1);
    EXPECT_EQ(count.at(0).at(0).toInt(), 4);
    EXPECT_EQ(panels_of(*page, true), QList<int>{4});
    EXPECT_TRUE(page->pattern_selector()->isVisibleTo(page.get()));

    // The mode already shown: nothing runs again.
    count.clear();
    // The list already stands on that row, so no change is reported and the panel stays as it is.
    // Callers can't count on a report for each call.
    page->set_effect_control_count(4);
    EXPECT_TRUE(count.isEmpty());
    EXPECT_EQ(panels_of(*page, true), QList<int>{4});

    // Wave is not offered here: the page falls back on its first row.
    page->set_effect_control_count(3);
    EXPECT_EQ(page->effect_list()->currentIndex(), 0);
    // The fallback is a real choice: it reports mode 0, not the 3 that was asked for.
    ASSERT_EQ(count.size(), 1);
    EXPECT_EQ(count.at(0).at(0).toInt(), 0);
    EXPECT_EQ(panels_of(*page, true), QList<int>{0});

    // Raindrop restored: its panel reports the moved sliders under mode id 9,
    // the zone without a report.
    page->set_effect_control_count(9);
    // Cleared after the mode was chosen, so that the list below holds only what the restore sends.
    modes.clear();
    page->restore_panel(9, kv::pages::PanelLevels{1, 0, 3, 2});
    // Of the levels 1, 0, 3, 2 only speed 3 and brightness 2 are reported, in that order.
    EXPECT_EQ(panel_values(modes), (QList<PanelValue>{on(9, speed(3)), on(9, brightness(2))}));
    EXPECT_EQ(panels_of(*page, true), QList<int>{9});
}

TEST(DeviceEffectPages, OnlyThePagesRestoreMethodsReachTheirPanels)
{
    // Flash restored on a page without its restorer leaves the panel as it
    // shows; the pages whose list offers Flash restore it.
    const struct {
        int type;
        bool flash, gyrate;
    } cases[] = {{16, true, true}, {17, true, true}, {18, true, true},
                 {19, true, false}, {20, true, true}, {9, false, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        auto page = page_of(c.type);
        QSignalSpy modes(page.get(), &light_effect_view::effect_mode_set);
        page->restore_panel(2, kv::pages::PanelLevels{1, 0, 3, 0});
        EXPECT_EQ(!modes.isEmpty(), c.flash);
        modes.clear();
        page->restore_panel(4, kv::pages::PanelLevels{1, 0, 3, 2});
        EXPECT_EQ(!modes.isEmpty(), c.gyrate);
    }
}

TEST(DeviceEffectPages, ModeSlotsSendTheirPairsAndFlowMovesThePatternRow)
{
    auto stand = page_of(16);
    QSignalSpy standModes(stand.get(), &light_effect_view::effect_mode_set);
    stand->set_effect_control_count(9);
    // Emitting the panel's own signal tests the connection as well: the page receives it, adds
    // mode id 9 and passes it on.
    emit stand->panel<light_rain_view>(9)->effect_rain_mode_change(speed(3));
    // The stand has no panel with id 22. The slot needs none, as it only puts its id on the value
    // and sends it.
    invoke(stand.get(), "effect_scan_outside_mode_set", mode(1));
    EXPECT_EQ(panel_values(standModes), (QList<PanelValue>{on(9, speed(3)), on(22, mode(1))}));

    auto pad = page_of(18);
    QWidget *row = pad->pattern_selector();
    QSignalSpy modes(pad.get(), &light_effect_view::effect_mode_set);
    // The order of the cases matters, because the row keeps its state from one to the next. The
    // second passes only because the first has shown the row, and the sixth onward expect it
    // hidden because the fifth hid it.
    const struct {
        const char *slot;
        FieldValue value;
        int id;
        bool rowShown;
    } cases[] = {
        {"effect_arrow_mode_set", mode(1), 7, true},          // Flow's pattern choice shows the row
        {"effect_ripple_mode_set", speed(3), 8, true},        // a slider leaves it
        {"effect_arrow_mode_set", mode(-3), 7, false},        // any other mode hides it
        {"effect_ripple_mode_set", mode(1), 8, true},
        {"effect_arrow_mode_set", mode(0), 7, false},
        {"effect_static_outside_mode_set", brightness(0), 13, false},
        {"effect_cpu_outside_mode_set", slot(2), 26, false},
        {"effect_wave_mode_set", mode(2), 3, false},
        {"effect_marquee_outside_mode_set", mode(5), 24, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.slot);
        modes.clear();
        invoke(pad.get(), c.slot, c.value);
        ASSERT_EQ(modes.size(), 1);
        // Compares the complete value including the device type, so a report sent under another
        // page's type fails.
        EXPECT_EQ(modes.at(0).at(0).value<PanelValue>(), on(pad->device_type(), c.id, c.value));
        EXPECT_EQ(row->isVisibleTo(pad.get()), c.rowShown);
    }
}

TEST(DeviceEffectPages, PanelsReachTheirSlotsWithThePagesExceptions)
{
    // The plain pad's Flash panel reports nothing; its Wave panel reports under 3.
    auto pad = page_of(4);
    QSignalSpy modes(pad.get(), &light_effect_view::effect_mode_set);
    // effect_panel returns the base class, so the signal of the concrete panel is raised by name
    // through the meta-object.
    QMetaObject::invokeMethod(pad->effect_panel(2), "effect_flash_mode_change", Q_ARG(kv::pages::FieldValue, speed(1)));
    EXPECT_TRUE(modes.isEmpty());
    emit pad->panel<light_wave_view>(3)->effect_wave_mode_change(speed(2));
    EXPECT_EQ(panel_values(modes), (QList<PanelValue>{on(3, speed(2))}));

    // The same Flash signal on type 18 does arrive, which shows that the silence above belongs to
    // type 4 and not to the panel.
    auto large = page_of(18);
    QSignalSpy largeModes(large.get(), &light_effect_view::effect_mode_set);
    QMetaObject::invokeMethod(large->effect_panel(2), "effect_flash_mode_change", Q_ARG(kv::pages::FieldValue, speed(1)));
    EXPECT_EQ(panel_values(largeModes), (QList<PanelValue>{on(2, speed(1))}));
}

TEST(DeviceEffectPages, LedResetReturnsToStaticAndResetsEveryPanel)
{
    // The large pad's Wave panel, shown by no entry, reports its reset speed.
    auto pad = page_of(18);
    // Moves the slider off its reset value of 4 first. Without that the reset would change nothing
    // and no report would follow.
    pad->panel<light_wave_view>(3)->set_speed_slider(2);
    // Leaves Static, so that the reset has a row change to report. The spies are attached only
    // afterwards and don't see this choice.
    pad->set_effect_control_count(9);
    QSignalSpy count(pad.get(), &light_effect_view::effect_control_count);
    QSignalSpy modes(pad.get(), &light_effect_view::effect_mode_set);
    pad->set_led_reset();
    EXPECT_EQ(pad->effect_list()->currentIndex(), 0);
    ASSERT_EQ(count.size(), 1);
    EXPECT_EQ(count.at(0).at(0).toInt(), 0);
    // Looks for one report among several, because the reset runs over the other panels as well and
    // their reports are not fixed here.
    EXPECT_TRUE(panel_values(modes).contains(on(3, speed(4))));

    // Flash is reset on the plain pad although its page never restores it;
    // from Static nothing is chosen again.
    auto stand = page_of(4);
    auto *flash = stand->effect_panel(2);
    // Puts the speed at 1 so that finding 4 afterwards proves the reset reached a panel that the
    // page's list doesn't offer.
    flash->slider(kv::effects::kSpeedBase)->setValue(1);
    QSignalSpy standCount(stand.get(), &light_effect_view::effect_control_count);
    stand->set_led_reset();
    // The list already stands on row 0, so returning to Static is no change. A listener that has
    // to know about a reset can't rely on effect_control_count.
    EXPECT_TRUE(standCount.isEmpty());
    EXPECT_EQ(flash->slider(kv::effects::kSpeedBase)->value(), 4);
}

TEST(DeviceEffectPages, ThePatternRowFollowsEachPagesRule)
{
    // Flow's pattern code shows the row on every edge page; the hub's request
    // shows it on all but the edge-zone three-zone pad.
    const struct {
        int type;
        bool requestShows;
    } cases[] = {{16, true}, {2, true}, {20, true}, {7, true}, {8, true}, {9, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        auto page = page_of(c.type);
        // False asks for the row to be shown and true for it to be hidden. Type 9 does not follow
        // the showing request, while the hiding one leaves the row hidden on each type tried.
        page->set_pattern_show(false);
        EXPECT_EQ(page->pattern_selector()->isVisibleTo(page.get()), c.requestShows);
        page->set_pattern_show(true);
        EXPECT_FALSE(page->pattern_selector()->isVisibleTo(page.get()));
    }
    // The three-zone pad's own switch of the row is a slot.
    auto zones = page_of(7);
    // Has the same reversed sense as set_pattern_show: false shows the row.
    ASSERT_TRUE(QMetaObject::invokeMethod(zones.get(), "set_pattern_on_off", Q_ARG(bool, false)));
    EXPECT_TRUE(zones->pattern_selector()->isVisibleTo(zones.get()));
    auto r540 = page_of(9);
    // Type 9 can still show its row this way, so only the hub's request is ignored there, not the
    // row itself.
    invoke(r540.get(), "effect_arrow_mode_set", mode(1));
    EXPECT_TRUE(r540->pattern_selector()->isVisibleTo(r540.get()));
}

TEST(DeviceEffectPages, TheCurrentColourReachesTheSelectedTemperatureSlot)
{
    auto stand = page_of(16);
    stand->set_effect_control_count(12);
    auto *cpu = stand->panel<light_cpu_view>(12);
    ASSERT_TRUE(cpu);
    EXPECT_TRUE(cpu->isVisibleTo(stand.get()));
    // The click selects the slot that the next colour goes to. Mode 12 was chosen first so that
    // its panel is the one shown.
    QTest::mouseClick(cpu, Qt::LeftButton, Qt::NoModifier, cpu->swatch(2)->geometry().center());
    ASSERT_EQ(cpu->selected_slot(), 2);
    QSignalSpy modes(stand.get(), &light_effect_view::effect_mode_set);
    stand->light_effect_color_label_effect_set_color(10, 20, 30);
    // The report carries the slot's index and not the colour, so a receiver must fetch the new
    // values itself.
    EXPECT_TRUE(panel_values(modes).contains(on(12, slot(2))));
}

TEST(DeviceEffectPages, PicturePicksPaintAndReportTheirZones)
{
    auto stand = page_of(16);
    // page->picture() is the adapter inside the page, and its own picture() is the drawing that
    // holds the zone colours.
    auto *standPicture = dynamic_cast<kv::pages::device_page_picture *>(stand->picture())->picture();
    // Sets the current colour, which the left pick below paints with. The right pick ignores it
    // and paints the zone black.
    stand->change_color_init(255, 0, 0);
    QSignalSpy left(stand.get(), &light_effect_view::effect_keyboard_customized_left);
    QSignalSpy right(stand.get(), &light_effect_view::effect_keyboard_customized_right);
    stand->keyboard_customized_left_function(3);
    EXPECT_EQ(standPicture->zone_colour(3), QColor(255, 0, 0));
    stand->keyboard_customized_right_function(3);
    EXPECT_EQ(standPicture->zone_colour(3), QColor(0, 0, 0));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.at(0).at(0).toInt(), 3);
    ASSERT_EQ(right.size(), 1);
    EXPECT_EQ(right.at(0).at(0).toInt(), 3);

    // The headset's two zones change together, whichever is clicked.
    auto wirra = page_of(8);
    // Type 8 has an adapter class of its own, so the cast used for the other pages' pictures
    // doesn't apply here.
    auto *wirraPicture = dynamic_cast<kv::pages::wirrapro_page_picture *>(wirra->picture())->picture();
    wirra->change_color_init(0, 0, 255);
    QSignalSpy wirraLeft(wirra.get(), &light_effect_view::effect_keyboard_customized_left);
    // Clicks on the drawing have to be enabled before the mouse event is sent.
    wirra->keyboard_view_light_can_touch(true);
    QTest::mouseClick(wirraPicture, Qt::LeftButton, Qt::NoModifier, QPoint(450, 180));
    // A single click gives two reports, zone 0 and then zone 1, so a receiver handles each zone
    // separately.
    ASSERT_EQ(wirraLeft.size(), 2);
    EXPECT_EQ(wirraLeft.at(0).at(0).toInt(), 0);
    EXPECT_EQ(wirraLeft.at(1).at(0).toInt(), 1);
    for (int zone : {0, 1})
        EXPECT_EQ(wirraPicture->zone(zone)->blue(), 255) << zone;

    // The Calder headset's zone n and n + 15 are the same place on both cups.
    auto headset = page_of(20);
    auto *cups = dynamic_cast<kv::pages::device_page_picture *>(headset->picture())->picture();
    headset->change_color_init(0, 255, 0);
    QSignalSpy cupLeft(headset.get(), &light_effect_view::effect_keyboard_customized_left);
    QSignalSpy cupRight(headset.get(), &light_effect_view::effect_keyboard_customized_right);
    headset->keyboard_customized_left_function(0);
    EXPECT_EQ(cups->zone_colour(0), QColor(0, 255, 0));
    EXPECT_EQ(cups->zone_colour(15), QColor(0, 255, 0));
    headset->keyboard_customized_left_function(3);
    EXPECT_EQ(cups->zone_colour(3), QColor(0, 255, 0));
    // Zone 30 lies beyond the fifteen pairs, 0 to 14 with 15 to 29, and must leave no report. That
    // is why the list below ends with 18.
    headset->keyboard_customized_left_function(30);
    QList<int> reported;
    for (const QList<QVariant> &e : cupLeft)
        reported << e.at(0).toInt();
    // Each pick reports the chosen zone first and then its partner: 0 gives 0 and 15, 3 gives 3
    // and 18.
    EXPECT_EQ(reported, (QList<int>{0, 15, 3, 18}));
    // Picks from the upper half to test the pairing downwards: 15 clears itself and then 15 - 15 =
    // 0, which is the second report.
    headset->keyboard_customized_right_function(15);
    EXPECT_EQ(cups->zone_colour(0), QColor(0, 0, 0));
    EXPECT_EQ(cups->zone_colour(15), QColor(0, 0, 0));
    ASSERT_EQ(cupRight.size(), 2);
    EXPECT_EQ(cupRight.at(1).at(0).toInt(), 0);
}

// Global because qInstallMessageHandler takes a plain function pointer, which can't carry a
// captured list.
QStringList g_messages;

void keep_message(QtMsgType, const QMessageLogContext &, const QString &text)
{
    g_messages << text;
}

TEST(DeviceEffectPages, RepaintsLogInThePagesOwnWords)
{
    // The logged prefix is not the page's class name: type 19 logs the headset stand's, and types
    // 20 and 8 share another. The lines must therefore be kept as literals and can't be built from
    // translation_context.
    const struct {
        int type;
        const char *line;
    } cases[] = {
        {16, "light_effect_view_calder_headset_stand keyboard_view_light_change_all_color()"},
        {19, "light_effect_view_calder_headset_stand keyboard_view_light_change_all_color()"},
        {20, "light_effect_view_headsetstand keyboard_view_light_change_all_color()"},
        {8, "light_effect_view_headsetstand keyboard_view_light_change_all_color()"},
        {2, "light_effect_view_tarsis keyboard_view_light_change_all_color()"},
        {18, "light_effect_view_mousepad keyboard_view_light_change_all_color()"},
        {17, "light_effect_view_moravelBungee keyboard_view_light_change_all_color()"},
    };
    for (const auto &c : cases) {
        auto page = page_of(c.type);
        g_messages.clear();
        // Installed around the one call only, so messages from building the page don't get into
        // the list, and put back before the check so that later output goes its normal way.
        const QtMessageHandler previous = qInstallMessageHandler(keep_message);
        page->keyboard_view_light_change_all_color(0, 0, 255, 255);
        qInstallMessageHandler(previous);
        // Compares the whole list, so a second message during the repaint fails as well.
        EXPECT_EQ(g_messages, QStringList{QString::fromLatin1(c.line)}) << c.type;
    }
}

TEST(DeviceEffectPages, ALanguageChangeRefillsTheListAndStandsOnStatic)
{
    auto desk = page_of(2);
    // Starts from a row other than 0, mode 10 being row 5 here, so that the return to Static is
    // visible.
    desk->set_effect_control_count(10);
    QSignalSpy count(desk.get(), &light_effect_view::effect_control_count);
    desk->change_language();
    EXPECT_EQ(rows_of(*desk), kDisk);
    EXPECT_EQ(desk->effect_list()->currentIndex(), 0);
    // Emptying and refilling a list can change its current row several times. The page must give a
    // single report, for mode 0, once it is done.
    ASSERT_EQ(count.size(), 1);
    EXPECT_EQ(count.at(0).at(0).toInt(), 0);
    EXPECT_EQ(panels_of(*desk, true), QList<int>{0});

    auto bungee = page_of(17);
    bungee->change_language();
    // The refill can change wording: this entry reads "Randrop" after construction and "Raindrop"
    // from here on, whereas type 2 above keeps its first spelling.
    EXPECT_EQ(bungee->effect_list()->itemText(5), QStringLiteral("Raindrop"));

    // The two headsets restyle their selection row.
    for (int type : {20, 8, 16}) {
        auto page = page_of(type);
        page->change_language();
        // Type 16 is the counterexample, whose list must not take the restyled background.
        EXPECT_EQ(page->effect_list()->styleSheet().startsWith(QStringLiteral("background-color: rgb(38,38,38)")),
                  type != 16)
            << type;
    }
}

TEST(DeviceEffectPages, DeskPageSwapsItsDrawing)
{
    auto page = page_of(2);
    auto *adapter = dynamic_cast<kv::pages::device_page_picture *>(page->picture());
    ASSERT_TRUE(adapter);
    // The drawing is identified by the object name of its label. Switching back to true at the end
    // shows that the swap can be undone on the same page.
    page->set_disk_view(false);
    EXPECT_EQ(adapter->picture()->picture_label()->objectName(), QStringLiteral("DeviceImg_TrsDesk2"));
    page->set_disk_view(true);
    EXPECT_EQ(adapter->picture()->picture_label()->objectName(), QStringLiteral("DeviceImg_TrsDesk"));
}

} // namespace
