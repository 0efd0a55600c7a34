#include "lighting/pages/tarsisgt/light_effect_view_tarsisgt.h"

#include "lighting/pages/effect_view/effect_list_rows.h"
#include "lighting/pages/keyboards/keyboard_page_picture.h"
#include "pictures/keyboard_views.h"

namespace kv::pages {

namespace {

// Every key-area effect of its set.
constexpr auto kRows = effect_list<light_effect_view_tarsisgt::kType>();
constexpr auto kHosted = hosted_panels<light_effect_view_tarsisgt::kType>();

} // namespace

// The keyboard picture joins through the descriptor's picture maker.
// It has no edge: no number above the keys is an edge LED.
const EffectPageDescriptor light_effect_view_tarsisgt::kDescriptor =
    PageDescriptor(kType, "light_effect_view_tarsisgt")
        .picture(&make_keyboard_page_picture<keyboard_tarsisgt_view>)
        .keysBelow(136)
        .listRows(kRows)
        .hostedPanels(kHosted);

light_effect_view_tarsisgt::light_effect_view_tarsisgt(const kv::Session &session, QWidget *parent)
    : light_effect_view(session, kDescriptor, parent) {}

} // namespace kv::pages
