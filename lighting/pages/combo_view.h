#pragma once
// The effect picker popup of the keyboard pages with an edge: every effect of
// its device type's set as a checkable button in one exclusive group, grouped
// by the zone it lights; an effect the set lacks has no button (its place
// stays empty). A button's id is the effect mode id it stands for. The owning page places
// the popup, shows and hides it on combo_btn_touch_view_flag, and takes the
// choice from combo_btn_select_id and combo_btn_select_name.
//
// GUI thread only.
#include "lighting/effects/framework/effect_rows.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QMouseEvent;
class QPaintEvent;
class QPushButton;

namespace kv::pages {

class combo_view : public QWidget {
    Q_OBJECT
public:
    // The buttons of the effects in `offered` (the page's type's set), their
    // captions in the font family the page is styled in.
    combo_view(kv::effects::EffectSet offered, const QString &fontFamily, QWidget *parent = nullptr);
    ~combo_view() override;

    // Chooses the button of an effect mode id as the user would, then hides
    // the popup. An id without a button only hides it.
    void set_combo_ui_page(int id);

    // At most one button per effect row with a caption.
    static constexpr int kButtons = kv::effects::kPopupButtonCount;
    QButtonGroup *group() const { return m_group; }

public slots:
    // Announces the checked button; with none checked nothing is emitted.
    void combo_btn_function();
    // A press outside the buttons asks the owner to toggle the popup.
    void mousePressEvent(QMouseEvent *event) override;

signals:
    void combo_btn_select_id(int id);
    void combo_btn_select_name(QString text);
    void combo_btn_touch_view_flag();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const QString m_labelStyle;
    QLabel *m_front = nullptr;
    QLabel *m_side = nullptr;
    QLabel *m_all = nullptr;
    QPushButton *m_buttons[kButtons] = {};
    QButtonGroup *m_group = nullptr;
};

} // namespace kv::pages

using kv::pages::combo_view;
