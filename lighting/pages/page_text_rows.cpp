/*
 * Holds the fixed texts, effect lists and panel order of each effect page as one constant table,
 * and builds the style sheets of the page buttons and the effect combo box. A caller looks up a
 * row by device type and walks its arrays only as far as the counts beside them. The style
 * functions keep no state: each call reads the current program folder and font family, so a page
 * has to call them again after either changes.
 */
#include "lighting/pages/page_text_rows.h"
#include "lighting/pages/type_rows.h"

#include "core/process_globals.h"

namespace kv::pages {

namespace {

using P = TextPanel;

// The panel lists have 12 slots whatever their length. Unfilled slots are value-initialised to
// TextPanel::Static, which looks like a real entry, so the count in the row is the only thing that
// ends the list.
constexpr std::array<TextPanel, 12> kKeyboardPanels{{P::Static, P::Pulse, P::Wave, P::Gyrate, P::Spectrum, P::Arrow,
                                                    P::Reactive, P::Ripple, P::Rain, P::Marquee, P::Cpu, P::Music}};
constexpr std::array<TextPanel, 12> kStandPanels{{P::Static, P::Pulse, P::Gyrate, P::Spectrum, P::Rain, P::Marquee,
                                                 P::Cpu, P::Music}};
constexpr std::array<TextPanel, 12> kPadPanels{{P::Static, P::Pulse, P::Wave, P::Gyrate, P::Spectrum, P::Rain,
                                               P::Marquee, P::Cpu, P::Music}};
// Marquee comes last here, unlike in the pad list, and the order matters because panels are
// refreshed in array order.
constexpr std::array<TextPanel, 12> kMousePanels{{P::Static, P::Pulse, P::Wave, P::Spectrum, P::Rain, P::Cpu,
                                                 P::Music, P::Marquee}};

// For rows with effectCount 0. The text pointers in it are null, so it must not be read past that
// count.
constexpr std::array<EffectEntry, 12> kNoEffects{};
// The second number is the mode id and not the position: "Spectrum Cycling" is the fourth entry
// but has id 5. The texts are looked up as written, including "Randrop" and the two blanks in
// "Sound  Control".
constexpr std::array<EffectEntry, 12> kPadEffects{{{"Static", 0}, {"Pulse", 1}, {"Spiral Rainbow", 4},
                                                   {"Spectrum Cycling", 5}, {"Randrop", 9}, {"Snake Marquee", 10},
                                                   {"Sound  Control", 11}, {"System Temperature", 12}}};
// Same ids as kPadEffects; only the spelling "Raindrop" differs, which is why the two lists are
// separate.
constexpr std::array<EffectEntry, 12> kStandEffects{{{"Static", 0}, {"Pulse", 1}, {"Spiral Rainbow", 4},
                                                     {"Spectrum Cycling", 5}, {"Raindrop", 9}, {"Snake Marquee", 10},
                                                     {"Sound  Control", 11}, {"System Temperature", 12}}};
// Id 2 is "Blink" here and "Flash" in the list below, and ids 4 and 10 are left out, which gives 7
// entries.
constexpr std::array<EffectEntry, 12> kBlinkPadEffects{{{"Static", 0}, {"Pulse", 1}, {"Blink", 2},
                                                        {"Spectrum Cycling", 5}, {"Randrop", 9},
                                                        {"Sound  Control", 11}, {"System Temperature", 12}}};
constexpr std::array<EffectEntry, 12> kFlashStandEffects{
    {{"Static", 0}, {"Pulse", 1}, {"Flash", 2}, {"Spiral Rainbow", 4}, {"Spectrum Cycling", 5}, {"Raindrop", 9},
     {"Snake Marquee", 10}, {"Sound  Control", 11}, {"System Temperature", 12}}};

// Types are keys, not indexes: 10, 11 and 15 have no row, so type 12 sits at index 10. Mode ids
// hold only within a row, as "Snake Marquee" is 9 for type 0 and 10 for type 4. When a list
// changes, its count has to change in every row that uses it, since several rows share the same
// array.
constexpr PageTextRow kRows[] = {
    {0, "light_effect_view_z7",
     {{{"Static", 0}, {"Pulse", 1}, {"Wave", 2}, {"Spiral Rainbow", 3}, {"Spectrum Cycling", 4}, {"Reactive", 5},
       {"Flow", 6}, {"Ripple", 7}, {"Randrop", 8}, {"Snake Marquee", 9}, {"Sound  Control", 10},
       {"System Temperature", 11}}},
     12, kKeyboardPanels, 12, true, true},
    {1, "light_effect_view_tarsis", kNoEffects, 0, kKeyboardPanels, 12, false, false},
    {2, "light_effect_view_kvrdisk", kPadEffects, 8, kStandPanels, 8, false, false},
    {3, "light_effect_view_headsetstand", kStandEffects, 8, kStandPanels, 8, false, false},
    {4, "light_effect_view_mousepad", kPadEffects, 8, kPadPanels, 9, false, false},
    {5, "light_effect_view_tarsisgt", kNoEffects, 0, kKeyboardPanels, 12, false, false},
    {6, "light_effect_view_tarsismouse", kNoEffects, 0, kMousePanels, 8, true, false},
    {7, "light_effect_view_ZaZivevUre", kBlinkPadEffects, 7,
     {{P::Static, P::Pulse, P::Spectrum, P::Rain, P::Cpu, P::Music}}, 6, false, false},
    {8, "light_effect_view_WirraPro", {{{"Static", 0}, {"Pulse", 1}, {"Flash", 2}, {"Spectrum Cycling", 5}}}, 4,
     {{P::Static, P::Pulse, P::Spectrum, P::Cpu}}, 4, true, true},
    {9, "light_effect_view_R540mousepad", kBlinkPadEffects, 7, kStandPanels, 8, false, false},
    {12, "light_effect_view_CalderKeyboard", kNoEffects, 0, kKeyboardPanels, 12, false, false},
    {13, "light_effect_view_MoravelMouse", kNoEffects, 0, kMousePanels, 8, true, false},
    {14, "light_effect_view_CalderMouseWIFI", kNoEffects, 0,
     {{P::Static, P::Pulse, P::Wave, P::Spectrum, P::Reactive, P::Rain, P::Cpu, P::Music}}, 8, true, false},
    {16, "light_effect_view_calder_headset_stand", kFlashStandEffects, 9, kStandPanels, 8, false, false},
    // Built with "Randrop", refilled with "Raindrop".
    {17, "light_effect_view_moravelBungee", kFlashStandEffects, 9, kStandPanels, 8, false, false},
    {18, "light_effect_view_moravelmousepad",
     {{{"Static", 0}, {"Pulse", 1}, {"Flash", 2}, {"Spiral Rainbow", 4}, {"Spectrum Cycling", 5}, {"Randrop", 9},
       {"Snake Marquee", 10}, {"Sound  Control", 11}, {"System Temperature", 12}}},
     9, kPadPanels, 9, false, false},
    {19, "light_effect_view_CalderDesk",
     {{{"Static", 0}, {"Pulse", 1}, {"Flash", 2}, {"Spiral Rainbow", 4}, {"Spectrum Cycling", 5}, {"Raindrop", 9},
       {"Snake Marquee", 10}, {"System Temperature", 12}}},
     8, {{P::Static, P::Pulse, P::Gyrate, P::Spectrum, P::Rain, P::Marquee, P::Cpu}}, 7, false, false},
    {20, "light_effect_view_CalderHeadset",
     {{{"Static", 0}, {"Pulse", 1}, {"Flash", 2}, {"Spiral Rainbow", 4}, {"Spectrum Cycling", 5}, {"Randrop", 9},
       {"Snake Marquee", 10}, {"System Temperature", 12}}},
     8, {{P::Static, P::Pulse, P::Gyrate, P::Spectrum, P::Rain, P::Marquee, P::Flash, P::Cpu}}, 8, false, true},
};

// The text passed in must first close the font-family value and the QPushButton block, hence the
// leading "; }" of both callers. The program folder is joined directly to "Image/...", so it has
// to end with a separator.
QString button_style(const char *pressed)
{
    return QStringLiteral("QPushButton {border-image: url(\"") + app_dir +
           QStringLiteral("Image/base/UI-Design-2016_Keyboard_out2_132_373.641.png\"); color:white; "
                          "background:transparent; font-family:") +
           ui_font_family + QLatin1String(pressed);
}

} // namespace

const PageTextRow *page_text_row(int type) { return row_of_type(kRows, type); }

QString apply_button_style() { return button_style("; } QPushButton:pressed{color:red;}"); }

// Differs from the APPLY style only by one blank inside the pressed rule, so both buttons look the
// same.
QString led_reset_button_style() { return button_style("; } QPushButton:pressed{ color:red;}"); }

// The declarations have no selector, so Qt applies them to the widget they are set on and to its
// children.
QString effect_combo_style()
{
    return QStringLiteral("background-color: rgb(38,38,38); color:white; border: 1px rgb(132,132,132); font-family:") +
           ui_font_family + QStringLiteral(";");
}

} // namespace kv::pages
