#pragma once
// Which of the main window's pages show and hide when the user picks a device,
// a sub-page of the top menu or the title bar's settings button, as constexpr
// data. What a device type is (mouse, folded away) comes from the device
// traits, which key page and which headset check serve it from its model row
// (core/device_models.h); this table only names the pages.
#include "core/device_models.h"
#include "core/device_traits.h"
#include "core/flag_set.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace page_visibility {

enum class Page : int {
    // The six key-assignment pages, in the order of kKeyPages.
    TarsisKeys,
    TarsisGtKeys,
    CalderKeys,
    TarsisMouseKeys,
    WiredMouseKeys,
    WirelessMouseKeys,
    Lighting,
    Macro,
    Sync,
    Settings,
    Performance,
    Microphone,
    Equaliser,
    Speaker,
    Battery,
    Desk,
    ProfileColumn,
};
inline constexpr int kPageCount = 17;
inline constexpr int kKeyPageCount = 6;

using PageSet = kv::FlagSet<Page, kPageCount>;
// The six key-assignment pages.
inline constexpr PageSet kKeyPageSet = PageSet::fromBits((1u << kKeyPageCount) - 1u);

// A key-assignment page and the device types it serves: its own type (the
// sub-pages, the profile slots, the profile column) and one more that a
// device choice shows it for.
struct KeyPageRow {
    Page page;
    int owner;
    int alsoChosenFor;         // -1: none
    bool resendsOnProfileChoice; // the column's profile choice re-sends its table
    bool retranslated;           // a language change re-translates it
};

// What the window does with a key page, in Page order.
struct KeyPageFacts {
    bool resendsOnProfileChoice;
    bool retranslated;
};
inline constexpr std::array<KeyPageFacts, kKeyPageCount> kKeyPageFacts{{
    {true, true},    // TarsisKeys
    {true, true},    // TarsisGtKeys
    {true, false},   // CalderKeys
    {true, false},   // TarsisMouseKeys
    {false, false},  // WiredMouseKeys
    {false, false},  // WirelessMouseKeys
}};

namespace detail {
static_assert(kKeyPageCount == kv_catalogue::kKeyPageCount, "one key page of the window per model key page");
constexpr Page page_of(kv_catalogue::KeyPage page) { return static_cast<Page>(static_cast<int>(page)); }
constexpr std::array<KeyPageRow, kKeyPageCount> key_pages()
{
    std::array<KeyPageRow, kKeyPageCount> rows{};
    for (int i = 0; i < kKeyPageCount; ++i) {
        const auto page = static_cast<kv_catalogue::KeyPage>(i);
        KeyPageRow row{page_of(page), -1, -1, kKeyPageFacts[std::size_t(i)].resendsOnProfileChoice,
                       kKeyPageFacts[std::size_t(i)].retranslated};
        for (const kv_catalogue::ModelRow &model : kv_catalogue::kModelRows) {
            if (model.keyPage == page)
                row.owner = model.type;
            else if (model.chosenKeyPage == page)
                row.alsoChosenFor = model.type;
        }
        rows[std::size_t(i)] = row;
    }
    return rows;
}
} // namespace detail

inline constexpr std::array<KeyPageRow, kKeyPageCount> kKeyPages = detail::key_pages();

// The key page a device choice shows for the type, or null.
const KeyPageRow *key_page_chosen_for(int type);
// The key page of the type's own, or null.
const KeyPageRow *key_page_of(int type);

// The headsets' software checks, run before their page shows.
using HeadsetCheck = kv_catalogue::HeadsetCheck;
struct HeadsetRow {
    int type;
    HeadsetCheck check;
};
namespace detail {
constexpr bool has_check(const kv_catalogue::ModelRow &row) { return row.headsetCheck != HeadsetCheck::None; }
constexpr HeadsetRow headset_of(const kv_catalogue::ModelRow &row) { return {row.type, row.headsetCheck}; }
constexpr std::size_t kHeadsetCount = kv_catalogue::count_models(has_check);
} // namespace detail
inline constexpr std::array<HeadsetRow, detail::kHeadsetCount> kHeadsets =
    kv_catalogue::collect_models<HeadsetRow, detail::kHeadsetCount>(detail::has_check, detail::headset_of);
const HeadsetRow *headset_of(int type);

// What a device choice does after the slot is shown.
struct DeviceChoice {
    bool stops = false;        // nothing further (types beyond 20, folded types)
    PageSet shown;
    PageSet hidden;
    bool performance = false;  // the performance page loads the mouse's profile
    const HeadsetRow *headset = nullptr;
};
DeviceChoice device_choice(int type);

// A sub-page of the top menu. `gate` says for which current device types the
// row acts at all; `hiddenForKeyTypes` are hidden only while the current type
// has a key page.
enum class Gate : int { Always, OwnKeyPage, Lit };
struct SubPageRow {
    bool currentKeyPage;       // shows the current type's own key page
    PageSet shown;
    PageSet hidden;
    PageSet hiddenForKeyTypes;
    Gate gate;
    bool focus;                // the shown page takes the focus
    bool macroList;            // the shown key page re-reads the macro library
    bool batteryStart;         // Batery_update_start is emitted
};

inline constexpr int kSubPageCount = 11;
namespace detail {
using P = Page;
inline constexpr PageSet kAllKeys = kKeyPageSet;
} // namespace detail

// clang-format off
inline constexpr std::array<SubPageRow, kSubPageCount> kSubPages{{
    // 0: key assignment
    {true, PageSet{}, PageSet{detail::P::Lighting, detail::P::Macro, detail::P::Sync, detail::P::Performance,
        detail::P::Microphone, detail::P::Equaliser, detail::P::Speaker, detail::P::Battery, detail::P::Desk},
     PageSet{}, Gate::OwnKeyPage, true, true, false},
    // 1: lighting
    {false, PageSet{detail::P::Lighting}, PageSet{detail::P::Performance, detail::P::Microphone,
        detail::P::Equaliser, detail::P::Speaker, detail::P::Battery, detail::P::Desk},
     detail::kAllKeys | PageSet{detail::P::Macro, detail::P::Sync}, Gate::Lit, false, false, false},
    // 2: macros
    {false, PageSet{detail::P::Macro}, detail::kAllKeys | PageSet{detail::P::Lighting, detail::P::Sync,
        detail::P::Performance, detail::P::Battery}, PageSet{}, Gate::Always, false, false, false},
    // 3: customize
    {true, PageSet{}, PageSet{detail::P::Lighting, detail::P::Sync, detail::P::Macro, detail::P::Performance,
        detail::P::Battery, detail::P::Desk}, PageSet{}, Gate::OwnKeyPage, true, true, false},
    // 4: sync
    {false, PageSet{detail::P::Sync}, detail::kAllKeys | PageSet{detail::P::Lighting, detail::P::Macro,
        detail::P::Performance, detail::P::Desk}, PageSet{}, Gate::Always, false, false, false},
    // 5: performance
    {false, PageSet{detail::P::Performance}, detail::kAllKeys | PageSet{detail::P::Lighting, detail::P::Macro,
        detail::P::Sync, detail::P::Battery, detail::P::Desk}, PageSet{}, Gate::Always, true, false, false},
    // 6: speaker
    {false, PageSet{detail::P::Speaker}, detail::kAllKeys | PageSet{detail::P::Lighting, detail::P::Macro,
        detail::P::Sync, detail::P::Microphone, detail::P::Equaliser, detail::P::Battery, detail::P::Desk},
     PageSet{}, Gate::Always, false, false, false},
    // 7: microphone
    {false, PageSet{detail::P::Microphone}, detail::kAllKeys | PageSet{detail::P::Lighting, detail::P::Macro,
        detail::P::Sync, detail::P::Speaker, detail::P::Equaliser, detail::P::Battery, detail::P::Desk},
     PageSet{}, Gate::Always, false, false, false},
    // 8: equaliser
    {false, PageSet{detail::P::Equaliser}, detail::kAllKeys | PageSet{detail::P::Lighting, detail::P::Macro,
        detail::P::Sync, detail::P::Speaker, detail::P::Microphone, detail::P::Battery, detail::P::Desk},
     PageSet{}, Gate::Always, false, false, false},
    // 9: battery
    {false, PageSet{detail::P::Battery}, detail::kAllKeys | PageSet{detail::P::Lighting, detail::P::Macro,
        detail::P::Sync, detail::P::Speaker, detail::P::Equaliser, detail::P::Microphone, detail::P::Performance,
        detail::P::Desk}, PageSet{}, Gate::Always, false, false, true},
    // 10: desk control
    {false, PageSet{detail::P::Desk}, detail::kAllKeys | PageSet{detail::P::Lighting, detail::P::Macro,
        detail::P::Sync, detail::P::Speaker, detail::P::Equaliser, detail::P::Microphone, detail::P::Performance,
        detail::P::Battery}, PageSet{}, Gate::Always, false, false, false},
}};
// clang-format on

// What a sub-page choice shows and hides while `type` is current; `acts` is
// false when the row does nothing for that type (or the page is unknown).
struct SubPageChoice {
    bool acts = false;
    PageSet shown;
    PageSet hidden;
    const SubPageRow *row = nullptr;
};
SubPageChoice sub_page_choice(int page, int type);

// The title bar's settings button: the settings page alone.
inline constexpr PageSet kSettingsShown{Page::Settings};
inline constexpr PageSet kSettingsHides =
    detail::kAllKeys | PageSet{Page::Lighting, Page::Sync, Page::Macro, Page::Desk, Page::Performance,
                               Page::Microphone, Page::Equaliser, Page::Speaker, Page::ProfileColumn, Page::Battery};

} // namespace page_visibility
