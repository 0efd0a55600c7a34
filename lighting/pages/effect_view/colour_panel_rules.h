#pragma once
// What a page's colour panel does its own way: how its fields and stop bar look, which rows a drag follows, when a chosen
// pattern is passed on and who lays the cover, and where a typed colour goes.
// A page without rules of its own follows the keyboard pages
// (kKeyboardColourRules); a page with rules of its own keeps them in its folder.
#include "lighting/pages/effect_view/named_row.h"

namespace kv::pages {

// When the cover follows the pattern list's entry (shown on a fixed pattern).
enum class CoverRule {
    EffectAndRow, // on choosing the pattern effect and on each showing of the pattern row
    RowOnly,      // only on each showing of the pattern row
    None,         // never: only the lighting page lays or lifts it
};

struct ColourPanelRules {
    // The keyboard pages' rules; every other row names what it sets (ColourRules).
    constexpr ColourPanelRules(const char *fieldName_, const char *firstHandle_)
        : fieldName(fieldName_), firstHandle(firstHandle_)
    {
    }

    const char *fieldName;              // object name of the R, G and B fields
    const char *firstHandle;            // the stop bar's handle picture until its first rebuild
    int coverHeight = 170;              // the cover, 440 wide from x 490, y 463
    int dragTop = 106;                  // a drag follows the pointer from this row down to row 415
    bool passesAlways = false;          // a chosen pattern is passed on under every effect, not only a pattern effect
    CoverRule cover = CoverRule::EffectAndRow;
    bool selectionLaysCover = true;     // choosing a pattern also lays (fixed) or lifts (own) the cover
    // A typed R, G or B value reaches the Sound Control panel / the selected
    // stop (both also need the descriptor's boxesReachStops).
    bool typedReachesPanels = true;
    bool typedReachesStop = true;
    bool darkBand = false;              // the page paints its lower band 15, 15, 15 under the ring
};

// A page's colour rules written by name: ColourRules(fields, first handle)
// and one setter per value, each named for its field.
class ColourRules : public NamedRow<ColourPanelRules> {
    using R = ColourPanelRules;

public:
    constexpr ColourRules(const char *fieldName, const char *firstHandle) : NamedRow(R(fieldName, firstHandle)) {}

    constexpr ColourRules coverHeight(int h) const { return with(*this, &R::coverHeight, h); }
    constexpr ColourRules dragTop(int y) const { return with(*this, &R::dragTop, y); }
    constexpr ColourRules passesAlways(bool on) const { return with(*this, &R::passesAlways, on); }
    constexpr ColourRules cover(CoverRule rule) const { return with(*this, &R::cover, rule); }
    constexpr ColourRules selectionLaysCover(bool on) const { return with(*this, &R::selectionLaysCover, on); }
    constexpr ColourRules typedReachesPanels(bool on) const { return with(*this, &R::typedReachesPanels, on); }
    constexpr ColourRules typedReachesStop(bool on) const { return with(*this, &R::typedReachesStop, on); }
    constexpr ColourRules darkBand(bool on) const { return with(*this, &R::darkBand, on); }
};

inline constexpr const char *kBarHandle = "Image/bar_bright.png";
inline constexpr const char *kBaseBarHandle = "Image/base/bar_bright.png";

inline constexpr ColourPanelRules kKeyboardColourRules = ColourRules("BaseLineEdit_2", kBarHandle);
// The older template (the oldest keyboard's page): the base handle picture, every
// pattern choice passed on, and the cover never laid by the page.
inline constexpr ColourPanelRules kOlderColourRules = ColourRules("BaseLineEdit_2", kBaseBarHandle)
                                                          .passesAlways(true)
                                                          .cover(CoverRule::None)
                                                          .selectionLaysCover(false);

} // namespace kv::pages
