#pragma once
// What each effect page's LED reset puts back, as data the page base reads:
// how its effect selector goes back to static, the parameter panels it resets
// in order (first choice, sliders at 4), the wave panel's direction, and the
// extra steps (edge panels and the effect popup, the sound panel's default
// colours, the page colour red). Every page also resets its PATTERN selector
// to the first pattern and repaints.
#include <array>

namespace kv::pages {

enum class ResetPanel { Static, Pulse, Wave, Gyrate, Spectrum, Reactive, Ripple, Rain, Marquee, Arrow, Music, Flash, Scan };

enum class ResetSelector {
    Combo,              // the EFFECT combo box to index 0
    ChosenId,           // the chosen effect mode id to 0, no handler run
    ComboThenChosenId,  // both, in this order
};

struct LedResetRow {
    int type;
    ResetSelector selector;
    std::array<ResetPanel, 12> panels;
    int panelCount;
    int waveDirection;
    bool edgePanels;     // the edge panels after the key-area ones, and the popup to its first page
    bool colourStep;     // the page colour to red, reported
    bool musicDefaults;  // the sound panel's default colours

    bool resets(ResetPanel p) const
    {
        for (int i = 0; i < panelCount; ++i) {
            if (panels[i] == p)
                return true;
        }
        return false;
    }
};

// The edge panels of the keyboard with them, in order.
inline constexpr std::array<ResetPanel, 11> kEdgeResetPanels{{
    ResetPanel::Static, ResetPanel::Pulse, ResetPanel::Wave, ResetPanel::Gyrate, ResetPanel::Spectrum,
    ResetPanel::Reactive, ResetPanel::Rain, ResetPanel::Marquee, ResetPanel::Arrow, ResetPanel::Flash,
    ResetPanel::Scan,
}};

// The row of a device type's page; null for a type without a page.
const LedResetRow *led_reset_row(int type);

} // namespace kv::pages
