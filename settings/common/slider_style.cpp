/*
 * Names all three mouse buttons in the one hint that makes a slider jump to the press.
 */
#include "settings/common/slider_style.h"

#include <QSlider>

int SliderStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                           QStyleHintReturn *returnData) const
{
    if (hint == QStyle::SH_Slider_AbsoluteSetButtons)
        return int(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void SliderStyle::install(QSlider *slider)
{
    auto *style = new SliderStyle;
    // setStyle() takes no ownership, so the parent ties the style's life to the slider.
    style->setParent(slider);
    slider->setStyle(style);
}
