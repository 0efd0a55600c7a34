#pragma once
// What a page's colour panel does its own way: how its fields and stop bar look, which rows a drag follows, when a chosen
// pattern is passed on and who lays the cover, and where a typed colour goes.
// A page without rules of its own follows the keyboard pages
// (kKeyboardColourRules); a page with rules of its own keeps them in its folder.

namespace kv::pages {

// When the cover follows the pattern list's entry (shown on a fixed pattern).
enum class CoverRule {
    EffectAndRow, // on choosing the pattern effect and on each showing of the pattern row
    RowOnly,      // only on each showing of the pattern row
    None,         // never: only the lighting page lays or lifts it
};

struct ColourPanelRules {
    const char *fieldName;      // object name of the R, G and B fields
    const char *firstHandle;    // the stop bar's handle picture until its first rebuild
    int coverHeight;            // the cover, 440 wide from x 490, y 463
    int dragTop;                // a drag follows the pointer from this row down to row 415
    bool passesAlways;          // a chosen pattern is passed on under every effect, not only a pattern effect
    CoverRule cover;
    bool selectionLaysCover;    // choosing a pattern also lays (fixed) or lifts (own) the cover
    // A typed R, G or B value reaches the Sound Control panel / the selected
    // stop (both also need the descriptor's boxesReachStops).
    bool typedReachesPanels;
    bool typedReachesStop;
    bool darkBand;              // the page paints its lower band 15, 15, 15 under the ring
};

inline constexpr const char *kBarHandle = "Image/bar_bright.png";
inline constexpr const char *kBaseBarHandle = "Image/base/bar_bright.png";

inline constexpr ColourPanelRules kKeyboardColourRules{
    "BaseLineEdit_2", kBarHandle, 170, 106, false, CoverRule::EffectAndRow, true, true, true, false};
// The older template (the oldest keyboard's page): the base handle picture, every
// pattern choice passed on, and the cover never laid by the page.
inline constexpr ColourPanelRules kOlderColourRules{
    "BaseLineEdit_2", kBaseBarHandle, 170, 106, true, CoverRule::None, false, true, true, false};

} // namespace kv::pages
