#pragma once
// What each effect page's language refresh sets, as data the page base
// reads: the page class (the translation context of its texts), the entries
// of its EFFECT combo box with their effect mode ids (none on the pages
// without a refilled combo box), its parameter panels in refresh order, and
// which of the font-family styles it rebuilds. The texts are source texts,
// exact as the system has them.
#include <QString>

#include <array>

namespace kv::pages {

enum class TextPanel { Static, Pulse, Flash, Wave, Gyrate, Spectrum, Arrow, Reactive, Ripple, Rain, Marquee, Cpu, Music };

struct EffectEntry {
    const char *text;
    int modeId;
};

struct PageTextRow {
    int type;
    const char *pageClass;
    std::array<EffectEntry, 12> effects;
    int effectCount;  // 0: no "EFFECT" label and no refill
    std::array<TextPanel, 12> panels;
    int panelCount;
    bool buttonStyles;  // APPLY and LED RESET styles
    bool comboStyle;
};

// The texts every page sets, in order ("EFFECT" first and the refill after
// "LED RESET" on the pages with a list).
inline constexpr const char *kCommonTexts[] = {"APPLY", "LED RESET", "STOPS CONTROL", "ADD STOP", "DEL STOP",
                                              "COLOR CODE :"};

// The row of a device type's page; null for a type without a page.
const PageTextRow *page_text_row(int type);

// The styles that name the font family and the program folder in force.
QString apply_button_style();
QString led_reset_button_style();
QString effect_combo_style();

} // namespace kv::pages
