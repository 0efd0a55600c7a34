// Picture colouring: a picked colour previewed on the current type's picture
// as the running effect and its sub-mode show it, and the customised colours.
#include "lighting/pages/light_control_view.h"

#include "lighting/pages/effect_bindings.h"

#include "core/process_globals.h"

#include <QDebug>

namespace kv::pages {

namespace {

using V = light_control_view;

// The preview steps, in the order they run.
enum class Step { End, FlagOff, FlagOn, EdgeBlack, EdgePick, AllBlack, AllPick, Touch, Custom };
using Steps = std::array<Step, 5>;

using S = Step;
// Value initialisation fills all entries with End, because End is the first enumerator. Putting
// another step ahead of it would turn these empty lists, and the unused tail of shorter ones, into
// real steps.
constexpr Steps kNothing{};

// One effect's preview: the steps for sub-mode 0, for one other sub-mode,
// and for every other sub-mode.
struct ModePreview {
    // Compared with the translated system mode id and also used to find the effect's settings
    // record.
    int effect;
    Steps zero;
    int special;  // -1: none
    Steps specialSteps;
    Steps other;
};

// In sub-mode 0, effects 0 to 10 show the picked colour on the whole picture and black on the
// edge, while 13 to 24 show it on the edge and black elsewhere. Order matters within a list:
// effect 1 in sub-mode 2 turns the flag on before Custom, which paints only while it is on, and
// off again afterwards.
const ModePreview kPreviews[] = {
    {0, {S::FlagOff, S::EdgeBlack, S::AllPick}, -1, kNothing,
     {S::FlagOff, S::EdgeBlack, S::Touch}},
    {1, {S::FlagOff, S::EdgeBlack, S::AllPick}, 2,
     {S::Touch, S::FlagOn, S::EdgeBlack, S::Custom, S::FlagOff}, kNothing},
    {2, {S::FlagOff, S::AllPick, S::EdgeBlack}, 2, {S::Touch, S::FlagOff, S::EdgeBlack},
     {S::EdgeBlack}},
    {6, {S::FlagOff, S::AllPick, S::EdgeBlack, S::EdgeBlack}, 1,
     {S::FlagOff, S::Touch, S::EdgeBlack}, {S::EdgeBlack}},
    {7, {S::FlagOff, S::EdgeBlack, S::AllPick}, -1, kNothing, {S::FlagOff}},
    {8, {S::FlagOff, S::EdgeBlack, S::AllPick}, -1, kNothing, {S::FlagOff}},
    {9, {S::EdgeBlack, S::FlagOff, S::AllPick}, -1, kNothing, {S::EdgeBlack}},
    {10, {S::FlagOff, S::EdgeBlack, S::AllPick}, -1, kNothing, kNothing},
    {13, {S::FlagOff, S::AllBlack, S::EdgePick}, -1, kNothing,
     {S::FlagOff, S::AllBlack, S::Touch}},
    {14, {S::FlagOff, S::EdgePick, S::AllBlack}, 2, {S::Touch, S::FlagOff, S::AllBlack},
     {S::AllBlack}},
    {15, {S::FlagOff, S::EdgePick, S::AllBlack}, 2, {S::Touch, S::FlagOff, S::AllBlack},
     {S::AllBlack}},
    {19, {S::FlagOff, S::EdgePick, S::AllBlack}, 1,
     {S::FlagOff, S::Touch, S::AllBlack}, {S::AllBlack}},
    {20, {S::FlagOff, S::AllBlack, S::EdgePick}, -1, kNothing, {S::FlagOff}},
    {21, {S::FlagOff, S::AllBlack, S::EdgePick}, -1, kNothing, {S::EdgePick}},
    {22, {S::FlagOff, S::AllBlack, S::EdgePick}, -1, kNothing, {S::EdgePick}},
    {23, {S::FlagOff, S::AllBlack, S::EdgePick}, -1, kNothing, {S::EdgePick}},
    {24, {S::FlagOff, S::AllBlack, S::EdgePick}, -1, kNothing, {S::EdgePick}},
};

const ModePreview *preview_of(int effect)
{
    // An effect without a row, such as 3, gives null, and the picked colour then changes nothing
    // on the picture.
    for (const ModePreview &p : kPreviews) {
        if (p.effect == effect)
            return &p;
    }
    return nullptr;
}

} // namespace

void light_control_view::set_mode_color(int r, int g, int b)
{
    qDebug() << "set_mode_color()"
             << " R : " << r << " G : " << g << " B : " << b;
    const int t = current_type();
    // The type's own mode number is translated first, since the table is keyed by system ids.
    const int e = system_mode_id(t, light_control_view_mode(t));
    const ModePreview *p = preview_of(e);
    if (!p)
        return;
    const int m = effect_settings(t, p->effect).mode;
    // Sub-mode 0 is tested first, then the special one, then the rest. For effect 1, sub-mode 2
    // runs the special steps, while sub-mode 1 gets the empty list and leaves the picture alone. A
    // special value of -1 matches no sub-mode from 0 up.
    const Steps &steps = m == 0 ? p->zero : (m == p->special ? p->specialSteps : p->other);
    for (Step step : steps) {
        switch (step) {
        case S::End: return;
        case S::FlagOff: effect_applied_flag = false; break;
        case S::FlagOn: effect_applied_flag = true; break;
        case S::EdgeBlack: keyboard_view_light_change_outside_color(0, 0, 0, 255); break;
        case S::EdgePick: keyboard_view_light_change_outside_color(r, g, b, 255); break;
        case S::AllBlack: keyboard_view_light_change_all_color(t, 0, 0, 0, 255); break;
        case S::AllPick: keyboard_view_light_change_all_color(t, r, g, b, 255); break;
        case S::Touch: keyboard_view_set_light_can_touch(true); break;
        // Ignores the picked r, g and b and paints the stored customised colours instead.
        case S::Custom: set_customized_keyboard_view(); break;
        }
    }
}

void light_control_view::set_customized_keyboard_view()
{
    qDebug() << "light_control_view_set_customized_keyboard_view()";
    const int type = current_type();
    light_effect_page *page = current_page();
    if (!page || !kv_catalogue::is_device_type(type))
        return;
    const kv_catalogue::CustomisedView &view = kv_catalogue::customised_view(type);
    // Loaded once, so the range test and the index below use the same value even if the layout
    // changes meanwhile.
    const int layout = keyboard_layout.load();
    // A layout outside 0 to 3 falls back to the first key range; layout 4, for instance, uses
    // entry 0.
    const kv_catalogue::LedRange keys = view.keys[layout >= 0 && layout < 4 ? layout : 0];
    for (const kv_catalogue::LedRange &range : {keys, view.more, view.edge})
        paint_customised(type, page, range.first, range.last);
}

void light_control_view::paint_customised(int type, light_effect_page *page, int first, int last)
{
    const LedColours &c = m_customised[type];
    // The last LED is included, but the colour table's size also limits the loop: with a range of
    // 100 to 110 and 105 colours, LEDs 100 to 104 are painted. A range whose last is below its
    // first paints nothing.
    for (int led = first; led <= last && led < c.size(); ++led) {
        // The flag is tested before every LED.
        if (!effect_applied_flag)
            return;
        page->keyboard_view_light_change_signle_color(led, c.red(led), c.green(led), c.blue(led));
    }
}

} // namespace kv::pages
