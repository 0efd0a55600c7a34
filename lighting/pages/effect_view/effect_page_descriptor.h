#pragma once
// What tells one device's effect page from another: its device type, its
// translation context (the page's class name), its picture, which numbers
// take custom colours, what LED RESET covers, and how the effect is chosen:
// through the effect popup (no list rows) or an effect list of its own rows.
#include "lighting/effects/framework/effect_sets.h"
#include "lighting/pages/effect_view/colour_panel_rules.h"
#include "lighting/pages/effect_view/effect_page_picture.h"
#include "lighting/pages/effect_view/mouse_region_selector.h"
#include "lighting/pages/effect_view/named_row.h"

#include <array>
#include <cstddef>

namespace kv::pages {

struct DevicePageRules;

// A row of a page's effect list: its text (translated in the page's context),
// the effect mode id it stands for and the mode id of the panel it shows
// (-1: the same; the older template numbers its effects differently).
struct EffectListRow {
    const char *text;
    int modeId;
    int panelId = -1;
};

// No custom-colour boundary: every number takes a custom colour (keysBelow),
// no number is an edge LED (edgeAbove).
inline constexpr int kNoColourBoundary = 1 << 30;

// A page's descriptor. It is written by name with the builder below
// (`PageDescriptor`), never by position: the pages read its fields.
struct EffectPageDescriptor {
    // A descriptor of the page of a type; every other field has its default.
    constexpr EffectPageDescriptor(int type_, const char *context_)
        : type(type_), context(context_), effects(kv::effects::effects_of(type_))
    {
    }

    int type;
    const char *context;
    // The effects the page offers (its popup's buttons) and applies: its
    // type's effect set, read from the set's row (no setter writes it).
    kv::effects::EffectSet effects;
    PictureMaker picture = nullptr;          // null: no picture yet
    int keysBelow = kNoColourBoundary;       // under 0, 1, 2, 6: numbers below this take custom colours
    int edgeAbove = kNoColourBoundary;       // under 13, 14, 15, 19: numbers above this
    bool resetCoversEdge = false;            // LED RESET also resets the edge and Scan panels and selects Static
    // The effect list ("BaseCombox"); null: the selector button and the effect popup.
    const EffectListRow *listRows = nullptr;
    int listRowCount = 0;
    // The mode ids whose panels the page hosts; null: all of them.
    const int *hostedPanels = nullptr;
    int hostedCount = 0;
    // A restored id without a row selects the row of that number, and a row
    // outside the list is still reported; else such an id selects row 0 and
    // such a row reports nothing.
    bool unknownIdSelectsItself = true;
    // The key-area mode ids the hub may restore onto their panels; null: all of
    // them. A stored effect outside the set leaves its panel as it shows.
    const int *restoredIds = nullptr;
    int restoredCount = 0;
    // The stand, desk, headset, pad and bungee pages' own rules; null on the others.
    const DevicePageRules *device = nullptr;

    // --- the mouse pages
    int selectionY = 312;              // the EFFECT caption; the list 21 px below
    int panelY = 358;                  // the parameter panels' area
    int pictureX = 0;
    // List rows under which a left (right) click paints; null: by the effect mode id.
    const int *paintRows = nullptr;
    int paintRowCount = 0;
    bool ledPairs = false;             // the co-branded mouse's paired LEDs, while its type is shown
    bool syncAllFlag = false;          // effects other than Static, Pulse, Flash and Spectrum sync all regions
    bool twoDirectionWave = false;     // the Wave panel offers up and down only
    bool boxesReachStops = true;       // typing in R, G, B also feeds the effect panel and the selected stop
    bool musicRestoresMode = false;    // the Sound Control restorer shows the stored mode
    bool styledButtons = false;        // a language change restyles APPLY, LED RESET and the colour panel
    bool paintsWholePicture = true;    // keyboard_view_light_change_all_color reaches the picture
    bool hideKeepsPattern = true;      // hiding the pattern group under a gradient effect keeps its row
    const RegionSelectorRows *regions = nullptr; // the region row; null: none
    // The colour panel's own ways; null: the keyboard pages' (kKeyboardColourRules).
    const ColourPanelRules *colourRules = nullptr;

    // --- the older template (the oldest keyboard's page)
    // Its own styles on every widget and no object names, no background label,
    // the rows' older mode ids in every report, a backing label over the
    // pattern controls and the stop bar in place of hiding them, a list
    // refilled on a language change, patterns under the data root of which
    // the first six stay (its colour panel's ways are kOlderColourRules).
    bool olderTemplate = false;
    int yShift = 0; // the frame and the colour panel this much lower (the older template: -300)
};

// A page descriptor written by name: PageDescriptor(type, context) and one
// setter per value it sets, each named for its field; a list, the hosted
// panels, the restored ids and the paint rows are given as arrays, so a
// pointer never comes without its own count.
//
//     const EffectPageDescriptor page::kDescriptor = PageDescriptor(kType, "page")
//                                                        .picture(&make_picture)
//                                                        .keysBelow(136)
//                                                        .listRows(kRows);
class PageDescriptor : public NamedRow<EffectPageDescriptor> {
    using D = EffectPageDescriptor;

public:
    constexpr PageDescriptor(int type, const char *context) : NamedRow(D(type, context)) {}

    constexpr PageDescriptor picture(PictureMaker maker) const { return set(&D::picture, maker); }
    constexpr PageDescriptor keysBelow(int n) const { return set(&D::keysBelow, n); }
    constexpr PageDescriptor edgeAbove(int n) const { return set(&D::edgeAbove, n); }
    constexpr PageDescriptor resetCoversEdge(bool on) const { return set(&D::resetCoversEdge, on); }
    constexpr PageDescriptor unknownIdSelectsItself(bool on) const { return set(&D::unknownIdSelectsItself, on); }
    constexpr PageDescriptor device(const DevicePageRules &rules) const { return set(&D::device, &rules); }
    constexpr PageDescriptor selectionY(int y) const { return set(&D::selectionY, y); }
    constexpr PageDescriptor panelY(int y) const { return set(&D::panelY, y); }
    constexpr PageDescriptor pictureX(int x) const { return set(&D::pictureX, x); }
    constexpr PageDescriptor ledPairs(bool on) const { return set(&D::ledPairs, on); }
    constexpr PageDescriptor syncAllFlag(bool on) const { return set(&D::syncAllFlag, on); }
    constexpr PageDescriptor twoDirectionWave(bool on) const { return set(&D::twoDirectionWave, on); }
    constexpr PageDescriptor boxesReachStops(bool on) const { return set(&D::boxesReachStops, on); }
    constexpr PageDescriptor musicRestoresMode(bool on) const { return set(&D::musicRestoresMode, on); }
    constexpr PageDescriptor styledButtons(bool on) const { return set(&D::styledButtons, on); }
    constexpr PageDescriptor paintsWholePicture(bool on) const { return set(&D::paintsWholePicture, on); }
    constexpr PageDescriptor hideKeepsPattern(bool on) const { return set(&D::hideKeepsPattern, on); }
    constexpr PageDescriptor regions(const RegionSelectorRows &rows) const { return set(&D::regions, &rows); }
    constexpr PageDescriptor colourRules(const ColourPanelRules &rules) const { return set(&D::colourRules, &rules); }
    constexpr PageDescriptor olderTemplate(bool on) const { return set(&D::olderTemplate, on); }
    constexpr PageDescriptor yShift(int dy) const { return set(&D::yShift, dy); }
    template <std::size_t N>
    constexpr PageDescriptor listRows(const std::array<EffectListRow, N> &rows) const
    {
        return set(&D::listRows, rows.data()).set(&D::listRowCount, int(N));
    }
    template <std::size_t N>
    constexpr PageDescriptor hostedPanels(const std::array<int, N> &ids) const
    {
        return set(&D::hostedPanels, ids.data()).set(&D::hostedCount, int(N));
    }
    template <std::size_t N>
    constexpr PageDescriptor restoredIds(const int (&ids)[N]) const
    {
        return set(&D::restoredIds, &ids[0]).set(&D::restoredCount, int(N));
    }
    template <std::size_t N>
    constexpr PageDescriptor paintRows(const int (&rows)[N]) const
    {
        return set(&D::paintRows, &rows[0]).set(&D::paintRowCount, int(N));
    }

private:
    template <class Field, class Value>
    constexpr PageDescriptor set(Field D::*field, Value value) const
    {
        return with(*this, field, value);
    }
};

} // namespace kv::pages
