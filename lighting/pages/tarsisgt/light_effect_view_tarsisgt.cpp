#include "lighting/pages/tarsisgt/light_effect_view_tarsisgt.h"

#include "lighting/pages/effect_view/effect_list_rows.h"
#include "lighting/pages/keyboards/keyboard_page_picture.h"
#include "pictures/keyboard_views.h"

namespace kv::pages {

namespace {

// Every key-area effect of its set.
constexpr auto kRows = effect_list<5>();
constexpr auto kHosted = hosted_panels<5>();

constexpr int kNoEdge = 1 << 30;

} // namespace

// The keyboard picture joins through the descriptor's picture maker.
const EffectPageDescriptor light_effect_view_tarsisgt::kDescriptor{
    5,           "light_effect_view_tarsisgt", &make_keyboard_page_picture<keyboard_tarsisgt_view>, 136, kNoEdge, false,
    kRows.data(), int(kRows.size()), kHosted.data(), int(kHosted.size()), true};

light_effect_view_tarsisgt::light_effect_view_tarsisgt(QWidget *parent) : light_effect_view(kDescriptor, parent) {}

} // namespace kv::pages
