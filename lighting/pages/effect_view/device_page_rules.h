#pragma once
// What the effect pages of the stands, desks, headsets, pads and bungee do
// differently from the keyboard and mouse pages, and from one another: the
// picture's place, when the picture is linked, the Sound Control variant, the
// panels that report nothing, the zones that change together, how the pattern
// row answers hiding and showing, and the extras of a language change.
#include "lighting/pages/effect_view/effect_page_descriptor.h"

namespace kv::pages {

// The zones a click on the device picture changes besides the one clicked.
enum class ZoneCoupling {
    None,
    BothZones,   // the two zones of the picture always change together, 0 first
    EarCupPairs, // zone n and n + 15 are the same place on the two ear cups
};

// The pattern list entry a hidden pattern row leaves chosen.
enum class HiddenPatternEntry {
    RememberedUnderGradient, // the remembered entry under Spiral Rainbow, else entry 0
    First,                   // always entry 0
    Unchanged,               // the list keeps its entry
};

// What the hub's pattern-row request does on the page; when it shows the row
// the cover follows the page's colour rules (ColourPanelRules::cover).
enum class PatternShowRequest {
    Row, // hide or show the row
    Nothing,
};

struct PatternRowRule {
    HiddenPatternEntry hidden = HiddenPatternEntry::RememberedUnderGradient;
    bool shownSelectsRemembered = true; // a shown row goes to the remembered entry
    PatternShowRequest request = PatternShowRequest::Row;
};

struct DevicePageRules {
    int pictureWidth = 800;
    int pictureHeight = 292;
    // The picture's signals are linked right after it is made; else once the
    // page is built.
    bool linkPictureEarly = false;
    int musicVariant = 0; // 1: Sound Control with three colour slots
    // Panels the page holds whose reports reach no slot.
    const int *silentPanels = nullptr;
    int silentCount = 0;
    // Static, Pulse and Flash offer no CUSTOMIZED choice.
    bool noCustomisedChoice = false;
    ZoneCoupling coupling = ZoneCoupling::None;
    PatternRowRule patternRow{};
    // The entries a language change inserts; null: the entries of construction.
    const EffectListRow *retranslatedRows = nullptr;
    // A language change also restyles the EFFECT caption and the effect list.
    bool styledSelection = false;
    // The log lines of the lighting page's repaints; null: none. The zone's
    // line, written per LED, goes to the frames category.
    const char *allColourLog = nullptr;
    const char *zoneColourLog = nullptr;
    bool zoneLogHasColour = false; // the zone and its colour follow the text
};

} // namespace kv::pages
