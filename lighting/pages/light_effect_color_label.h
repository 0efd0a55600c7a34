#pragma once
// A preset colour swatch of the effect pages: a label that reports every
// mouse release on it.
#include <QLabel>

class light_effect_color_label : public QLabel {
    Q_OBJECT
public:
    explicit light_effect_color_label(QWidget *parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};
