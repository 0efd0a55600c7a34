/*
 * Works out, without touching a widget, which pages a device choice or a top-menu choice shows and
 * hides. Both functions start from constexpr tables, adjust the sets for the device type and
 * return them with the shown pages taken out of the hidden ones. The lookups return pointers into
 * those tables, valid for the whole run, or null when no row fits. A page in neither set is left
 * as it is.
 */
#include "app/page_visibility_table.h"

namespace page_visibility {

namespace {

// Evaluated at compile time by the static_assert below, so a model row that breaks the tables
// stops the build. The order check matters because kKeyPageSet takes the first six Page values to
// be the key pages.
constexpr bool rows_match_traits()
{
    for (int i = 0; i < kKeyPageCount; ++i) {
        const KeyPageRow &row = kKeyPages[i];
        if (static_cast<int>(row.page) != i)
            return false;
        if (!kv_catalogue::is_device_type(row.owner))
            return false;
        const kv_catalogue::DeviceTraits &traits = kv_catalogue::kDeviceTraits[row.owner];
        // A key page is a keyboard's or a mouse's.
        if (!traits.lit() || (!traits.mouse() && traits.group != kv_catalogue::MenuGroup::Keyboard))
            return false;
    }
    for (const HeadsetRow &row : kHeadsets)
        if (!kv_catalogue::is_device_type(row.type) ||
            kv_catalogue::kDeviceTraits[row.type].group != kv_catalogue::MenuGroup::Headset)
            return false;
    return true;
}
static_assert(rows_match_traits(), "key pages in Page order, each of a keyboard or a mouse; headset rows of headsets");

// Hidden by every device choice that goes on: the pages a choice never shows.
constexpr PageSet kChoiceHides = kKeyPageSet | PageSet{Page::Macro, Page::Performance, Page::Microphone,
                                                                Page::Equaliser, Page::Speaker, Page::Battery,
                                                                Page::Desk};

} // namespace

// Matches more than key_page_of: a type may borrow another type's page through alsoChosenFor.
// There -1 means none, so the argument should be a real device type.
const KeyPageRow *key_page_chosen_for(int type)
{
    for (const KeyPageRow &row : kKeyPages)
        if (row.owner == type || row.alsoChosenFor == type)
            return &row;
    return nullptr;
}

const KeyPageRow *key_page_of(int type)
{
    for (const KeyPageRow &row : kKeyPages)
        if (row.owner == type)
            return &row;
    return nullptr;
}

const HeadsetRow *headset_of(int type)
{
    for (const HeadsetRow &row : kHeadsets)
        if (row.type == type)
            return &row;
    return nullptr;
}

DeviceChoice device_choice(int type)
{
    DeviceChoice choice;
    const kv_catalogue::DeviceTraits *traits = kv_catalogue::device_traits(type);
    // Unknown and unlit types return with both sets empty.
    if (!traits || !traits->lit()) {
        choice.stops = true;
        return choice;
    }
    PageSet hidden = kChoiceHides;
    if (const KeyPageRow *keys = key_page_chosen_for(type)) {
        choice.shown = PageSet{keys->page};
        // Lighting gives way only to a key page. kChoiceHides has 13 pages; with Lighting 14, less
        // the shown key page 13 again. Sync, Settings and ProfileColumn are in neither set.
        hidden = hidden | Page::Lighting;
        choice.performance = traits->mouse();
    } else {
        choice.shown = PageSet{Page::Lighting};
    }
    choice.hidden = hidden.without(choice.shown);
    choice.headset = headset_of(type);
    return choice;
}

SubPageChoice sub_page_choice(int page, int type)
{
    SubPageChoice choice;
    if (page < 0 || page >= kSubPageCount)
        return choice;
    const SubPageRow &row = kSubPages[page];
    // The own page, not a borrowed one: a type served only through alsoChosenFor gets no action
    // from rows 0 and 3.
    const KeyPageRow *own = key_page_of(type);
    const kv_catalogue::DeviceTraits *traits = kv_catalogue::device_traits(type);
    switch (row.gate) {
    case Gate::Always:
        break;
    case Gate::OwnKeyPage:
        if (!own)
            return choice;
        break;
    case Gate::Lit:
        if (!traits || !traits->lit())
            return choice;
        break;
    }
    choice.acts = true;
    choice.row = &row;
    choice.shown = row.shown;
    choice.hidden = row.hidden;
    if (row.currentKeyPage && own) {
        // The current type's key page stands alone among the key pages.
        choice.shown = choice.shown | own->page;
        choice.hidden = choice.hidden | kKeyPageSet;
    }
    if (key_page_chosen_for(type))
        choice.hidden = choice.hidden | row.hiddenForKeyTypes;
    // Has to come last, since kKeyPageSet also contains the page just shown. Row 3 for the owner
    // of CalderKeys: 6 hidden pages from the row plus 6 key pages, less CalderKeys, leaves 11
    // hidden and 1 shown.
    choice.hidden = choice.hidden.without(choice.shown);
    return choice;
}

} // namespace page_visibility
