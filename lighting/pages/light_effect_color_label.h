#pragma once
// A colour swatch of the effect pages: a label that emits clicked() on every
// mouse release on it.
#include <QLabel>

namespace kv::pages {

class light_effect_color_label : public QLabel {
    Q_OBJECT
public:
    explicit light_effect_color_label(QWidget *parent = nullptr) : QLabel(parent) {}

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *) override { emit clicked(); }
};

} // namespace kv::pages

using kv::pages::light_effect_color_label;
