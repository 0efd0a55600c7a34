#include "lighting/pages/tarsisgt/light_effect_view_tarsisgt.h"

#include "lighting/pages/keyboards/keyboard_page_picture.h"
#include "pictures/keyboard_views.h"

#include <QtGlobal>

#include <iterator>

namespace kv::pages {

namespace {

// The texts are the program's own, "Randrop" and the two blanks included.
constexpr EffectListRow kRows[] = {
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Static"), 0},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Pulse"), 1},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Flash"), 2},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Wave"), 3},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Spiral Rainbow"), 4},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Spectrum Cycling"), 5},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Reactive"), 6},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Flow"), 7},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Ripple"), 8},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Randrop"), 9},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Snake Marquee"), 10},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "Sound  Control"), 11},
    {QT_TRANSLATE_NOOP("light_effect_view_tarsisgt", "System Temperature"), 12},
};

constexpr int kHosted[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};

constexpr int kNoEdge = 1 << 30;

} // namespace

// The keyboard picture joins through the descriptor's picture maker.
const EffectPageDescriptor light_effect_view_tarsisgt::kDescriptor{
    5,     "light_effect_view_tarsisgt", &make_keyboard_page_picture<keyboard_tarsisgt_view>, 136, kNoEdge, false, kRows, int(std::size(kRows)),
    kHosted, int(std::size(kHosted)), true};

light_effect_view_tarsisgt::light_effect_view_tarsisgt(QWidget *parent) : light_effect_view(kDescriptor, parent) {}

} // namespace kv::pages
