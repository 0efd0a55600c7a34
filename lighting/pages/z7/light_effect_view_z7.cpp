#include "lighting/pages/z7/light_effect_view_z7.h"

#include "lighting/pages/effect_view/effect_list_rows.h"

namespace kv::pages {

namespace {

// Its entries number the older mode ids 0..11 and show the panels of the
// newer ids of its set.
constexpr auto kRows = effect_list<0>();
constexpr auto kHosted = hosted_panels<0>();

constexpr int kNone = 1 << 30;

constexpr EffectPageDescriptor make_descriptor()
{
    EffectPageDescriptor d{0,           "light_effect_view_z7", nullptr, kNone, kNone, false, kRows.data(),
                           int(kRows.size()), kHosted.data(), int(kHosted.size()), true};
    d.selectionY = 12;
    d.panelY = 58;
    d.boxesReachStops = false;
    d.styledButtons = true;
    d.olderTemplate = true;
    d.colourRules = &kOlderColourRules;
    d.yShift = -300;
    return d;
}

} // namespace

const EffectPageDescriptor light_effect_view_z7::kDescriptor = make_descriptor();

light_effect_view_z7::light_effect_view_z7(QWidget *parent) : light_effect_view(kDescriptor, parent) {}

} // namespace kv::pages
