#include "lighting/pages/z7/light_effect_view_z7.h"

#include <QtGlobal>

#include <iterator>

namespace kv::pages {

namespace {

#define Z7(text) QT_TRANSLATE_NOOP("light_effect_view_z7", text)

// Row = the older mode id; the panels are those of the newer ids.
constexpr EffectListRow kRows[] = {
    {Z7("Static"), 0, 0},         {Z7("Pulse"), 1, 1},           {Z7("Wave"), 2, 3},
    {Z7("Spiral Rainbow"), 3, 4}, {Z7("Spectrum Cycling"), 4, 5}, {Z7("Reactive"), 5, 6},
    {Z7("Flow"), 6, 7},           {Z7("Ripple"), 7, 8},          {Z7("Randrop"), 8, 9},
    {Z7("Snake Marquee"), 9, 10}, {Z7("Sound  Control"), 10, 11}, {Z7("System Temperature"), 11, 12},
};

#undef Z7

constexpr int kHosted[] = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

constexpr int kNone = 1 << 30;

constexpr EffectPageDescriptor make_descriptor()
{
    EffectPageDescriptor d{0,       "light_effect_view_z7", nullptr, kNone, kNone, false, kRows, int(std::size(kRows)),
                           kHosted, int(std::size(kHosted)), true};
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
