/*
 * Builds a strip of six push buttons from one fixed table and passes their releases on. The
 * constructor calls init_view(), which turns each table row into a child button and keeps it at
 * the same index in the buttons array; change_language() later walks both side by side. A release
 * runs the slot named in the row, which logs the call and then either emits a signal for the owner
 * or opens a web link read at that moment.
 */
#include "app/main_control_view.h"

#include "services/web_links.h"

#include <QDebug>
#include <QDesktopServices>
#include <QPushButton>

namespace {

// One row per button. The tooltip is kept untranslated: QT_TRANSLATE_NOOP only marks the text for
// extraction, and its context must match the class name for tr() to find it.
struct TitleButton {
    const char *name;
    int x;
    const char *tooltip;
    bool visible;
    void (main_control_view::*slot)();
};

// In creation order: re, r, qu, close, x, box.
const std::array<TitleButton, 6> kTitleButtons{{
    {"MainControlView_re", 0, QT_TRANSLATE_NOOP("main_control_view", "Reset"), false,
     &main_control_view::rmain_re_btn_fanction},
    {"MainControlView_r", 38, QT_TRANSLATE_NOOP("main_control_view", "Customer Service"), false,
     &main_control_view::rmain_r_btn_fanction},
    {"MainControlView_qu", 76, QT_TRANSLATE_NOOP("main_control_view", "Product Information"), false,
     &main_control_view::rmain_qu_btn_fanction},
    {"MainControlView_close", 114, QT_TRANSLATE_NOOP("main_control_view", "Close"), true,
     &main_control_view::rmain_close_btn_fanction},
    {"MainControlView_x", 152, QT_TRANSLATE_NOOP("main_control_view", "Close"), true,
     &main_control_view::rmain_x_btn_fanction},
    {"MainControlView_box", 76, QT_TRANSLATE_NOOP("main_control_view", "Settings"), true,
     &main_control_view::rmain_box_btn_fanction},
}};


} // namespace

main_control_view::main_control_view(QWidget *parent) : QWidget(parent)
{
    resize(200, 45);
    setAutoFillBackground(true);
    init_view();
}

// The constructor calls this; a further call would lay six more children over the old ones.
void main_control_view::init_view()
{
    for (std::size_t i = 0; i < kTitleButtons.size(); ++i) {
        const TitleButton &row = kTitleButtons[i];
        auto *push = new QPushButton(this);
        push->setObjectName(QLatin1String(row.name));
        // Columns lie 38 apart and buttons are 32 wide, so 6 pixels stay free between them. The
        // rows qu and box share x 76, where only box is visible.
        push->setGeometry(row.x, 0, 32, 33);
        push->setToolTip(tr(row.tooltip));
        connect(push, &QPushButton::released, this, row.slot);
        push->setVisible(row.visible);
        buttons[i] = push;
    }
}

QPushButton *main_control_view::button(const QString &objectName) const
{
    for (QPushButton *push : buttons) {
        if (push->objectName() == objectName)
            return push;
    }
    return nullptr;
}

void main_control_view::change_language()
{
    // Relies on index i meaning the same button in both arrays.
    for (std::size_t i = 0; i < kTitleButtons.size(); ++i)
        buttons[i]->setToolTip(tr(kTitleButtons[i].tooltip));
}

void main_control_view::set_rmain_re_btn(bool)
{
    qDebug() << "set_rmain_re_btn";
}

void main_control_view::rmain_re_btn_fanction()
{
    qDebug() << "rmain_re_btn_fanction()";
    emit main_control_re_btn();
}

void main_control_view::rmain_r_btn_fanction()
{
    qDebug() << "rmain_r_btn_fanction()";
    kv_links::open_link(kv_links::customer_service_url(kv_links::read_web_links()), "rmain_r_btn_fanction()");
}

void main_control_view::rmain_qu_btn_fanction()
{
    qDebug() << "rmain_qu_btn_fanction()";
    kv_links::open_link(kv_links::home_page_url(kv_links::read_web_links()), "rmain_qu_btn_fanction()");
}

void main_control_view::rmain_box_btn_fanction()
{
    qDebug() << "rmain_box_btn_fanction()";
    emit main_control_box_btn();
}

void main_control_view::rmain_x_btn_fanction()
{
    qDebug() << "rmain_x_btn_fanction()";
    emit main_control_x_btn();
}

void main_control_view::rmain_close_btn_fanction()
{
    qDebug() << "rmain_close_btn_fanction()";
    emit main_control_close_btn();
}
