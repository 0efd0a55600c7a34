#pragma once
// The style of every level slider of the settings pages: a press anywhere on
// the groove, with the left, right or middle button, moves the handle there at
// once. Every other answer comes from the slider's own style.
#include <QProxyStyle>

class QSlider;

class SliderStyle : public QProxyStyle {
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    int styleHint(StyleHint hint, const QStyleOption *option = nullptr, const QWidget *widget = nullptr,
                  QStyleHintReturn *returnData = nullptr) const override;

    // Gives the slider an instance of its own, owned by the slider.
    static void install(QSlider *slider);
};
