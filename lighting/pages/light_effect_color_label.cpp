/*
 * Turns a mouse release on the label into clicked().
 */
#include "lighting/pages/light_effect_color_label.h"

light_effect_color_label::light_effect_color_label(QWidget *parent) : QLabel(parent) {}

void light_effect_color_label::mouseReleaseEvent(QMouseEvent *)
{
    emit clicked();
}
