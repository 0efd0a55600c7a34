#include "lighting/pages/z7/light_effect_view_z7.h"

#include "lighting/pages/effect_view/effect_list_rows.h"

namespace kv::pages {

namespace {

// Its entries number the older mode ids 0..11 and show the panels of the
// newer ids of its set.
constexpr auto kRows = effect_list<light_effect_view_z7::kType>();
constexpr auto kHosted = hosted_panels<light_effect_view_z7::kType>();

} // namespace

// No picture; every number takes a custom colour and none is an edge LED.
const EffectPageDescriptor light_effect_view_z7::kDescriptor = PageDescriptor(kType, "light_effect_view_z7")
                                                                   .listRows(kRows)
                                                                   .hostedPanels(kHosted)
                                                                   .selectionY(12)
                                                                   .panelY(58)
                                                                   .boxesReachStops(false)
                                                                   .styledButtons(true)
                                                                   .olderTemplate(true)
                                                                   .colourRules(kOlderColourRules)
                                                                   .yShift(-300);

light_effect_view_z7::light_effect_view_z7(const kv::Session &session, QWidget *parent)
    : light_effect_view(session, kDescriptor, parent) {}

} // namespace kv::pages
