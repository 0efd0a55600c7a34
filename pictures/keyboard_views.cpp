/*
 * Ties each of the three picture classes to its model constant and passes edge colours on to
 * paint_edge, dropping the alpha argument.
 */
#include "pictures/keyboard_views.h"

using namespace kv::pictures;

keyborad_CalderKB_view::keyborad_CalderKB_view(const kv::Session &session, QWidget *parent) : keyboard_picture(kCalderKeyboard, session, parent) {}

void keyborad_CalderKB_view::change_outside_color(int r, int g, int b, int) { paint_edge(r, g, b); }

keyboard_tarsis_view::keyboard_tarsis_view(const kv::Session &session, QWidget *parent) : keyboard_picture(kTarsisKeyboard, session, parent) {}

void keyboard_tarsis_view::change_outside_color(int r, int g, int b, int) { paint_edge(r, g, b); }

void keyboard_tarsis_view::setSkinView(bool on)
{
    // Without a key map there is no normal label to return to, so the null test must precede
    // key_map()->label.
    if (!is_layout(2) || !key_map())
        return;
    rename_label(on ? kTarsisKeyboard.skinLabel : key_map()->label);
}

keyboard_tarsisgt_view::keyboard_tarsisgt_view(const kv::Session &session, QWidget *parent) : keyboard_picture(kTarsisGtKeyboard, session, parent) {}
