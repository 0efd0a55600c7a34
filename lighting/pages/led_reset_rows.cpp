/*
 * Keeps the LED reset of each page as one row of a constexpr table and finds a row by device type.
 * The panel lists have twelve places however few a page uses, so a row's panelCount, not the
 * array's size, says where its list ends.
 */
#include "lighting/pages/led_reset_rows.h"
#include "lighting/pages/type_rows.h"

namespace kv::pages {

namespace {

using R = ResetPanel;
using S = ResetSelector;

// The key-area panels of the fullest keyboard page, in order.
constexpr std::array<ResetPanel, 12> kAllKeyPanels{{R::Static, R::Pulse, R::Wave, R::Gyrate, R::Spectrum, R::Reactive,
                                                   R::Ripple, R::Rain, R::Marquee, R::Arrow, R::Music, R::Flash}};
// Seven places are named; the other five are zero-initialised, which is ResetPanel::Static. A row
// with this list must therefore count 7: with 8, Static would be reset a second time at the end.
constexpr std::array<ResetPanel, 12> kStandPanels{{R::Static, R::Pulse, R::Gyrate, R::Spectrum, R::Rain, R::Marquee,
                                                  R::Music}};
constexpr std::array<ResetPanel, 12> kPadPanels{{R::Static, R::Pulse, R::Wave, R::Gyrate, R::Spectrum, R::Rain,
                                                R::Marquee, R::Music}};
constexpr std::array<ResetPanel, 12> kMousePanels{{R::Static, R::Pulse, R::Wave, R::Spectrum, R::Rain, R::Marquee,
                                                  R::Music, R::Flash}};

// After the panels come panelCount, waveDirection, edgePanels, colourStep and musicDefaults. Type
// 0 alone has direction 3 and no colour step, and type 12 alone has edge panels. musicDefaults is
// true exactly in the rows that list Music, so the two change together. Types 10, 11 and 15 have
// no row.
constexpr LedResetRow kRows[] = {
    {0, S::Combo,
     {{R::Static, R::Pulse, R::Wave, R::Gyrate, R::Spectrum, R::Reactive, R::Ripple, R::Rain, R::Marquee, R::Arrow,
       R::Music}},
     11, 3, false, false, true},
    {1, S::ChosenId, kAllKeyPanels, 12, 0, false, true, true},
    {2, S::Combo, kStandPanels, 7, 0, false, true, true},
    {3, S::Combo, kStandPanels, 7, 0, false, true, true},
    {4, S::Combo, kPadPanels, 8, 0, false, true, true},
    {5, S::ChosenId, kAllKeyPanels, 12, 0, false, true, true},
    {6, S::ChosenId, kMousePanels, 8, 0, false, true, true},
    {7, S::Combo, {{R::Static, R::Pulse, R::Spectrum, R::Rain, R::Music}}, 5, 0, false, true, true},
    {8, S::Combo, {{R::Static, R::Pulse, R::Flash, R::Spectrum}}, 4, 0, false, true, false},
    {9, S::Combo, kStandPanels, 7, 0, false, true, true},
    {12, S::ChosenId, kAllKeyPanels, 12, 0, true, true, true},
    {13, S::ChosenId, kMousePanels, 8, 0, false, true, true},
    {14, S::ComboThenChosenId,
     {{R::Static, R::Pulse, R::Wave, R::Spectrum, R::Reactive, R::Rain, R::Music, R::Flash}}, 8, 0, false, true, true},
    {16, S::Combo, kStandPanels, 7, 0, false, true, true},
    {17, S::Combo, kStandPanels, 7, 0, false, true, true},
    {18, S::Combo, kPadPanels, 8, 0, false, true, true},
    {19, S::Combo, {{R::Static, R::Pulse, R::Gyrate, R::Spectrum, R::Rain, R::Marquee}}, 6, 0, false, true, false},
    {20, S::Combo, {{R::Static, R::Pulse, R::Flash, R::Gyrate, R::Spectrum, R::Rain, R::Marquee}}, 7, 0, false, true,
     false},
};

} // namespace

const LedResetRow *led_reset_row(int type) { return row_of_type(kRows, type); }

} // namespace kv::pages
