/*
 * Builds the popup's buttons from a table computed and sorted at compile time, then sends both
 * kinds of choice, a click and a mode id given to set_combo_ui_page, through combo_btn_function.
 * The button group is the shared state: it holds the checked button, and its ids are the effect
 * mode ids, so no second mapping is kept. A choice goes out as id, then name, then the request to
 * toggle the popup.
 */
#include "lighting/pages/combo_view.h"

#include "lighting/effects/framework/effect_rows.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <array>

namespace kv::pages {

namespace {

struct EffectButton {
    const char *text;
    kv::effects::EffectKind kind;
    int id;
    int column;  // 0..5
    int y;
};

// The effect rows with a caption, in the popup's order (top to bottom, left
// to right): the keys, the edge, the whole keyboard.
constexpr std::array<EffectButton, combo_view::kButtons> effect_buttons()
{
    // Filled during constant evaluation, so keeping more rows than kButtons stops the build
    // instead of writing past the array.
    std::array<EffectButton, combo_view::kButtons> buttons{};
    std::size_t n = 0;
    for (const kv::effects::EffectRow &row : kv::effects::kEffectRows) {
        if (row.popup.column >= 0)
            buttons[n++] = {row.caption, row.kind, row.modeId, row.popup.column, row.popup.y};
    }
    // Insertion sort by y, then column, written out because std::sort is constexpr only from
    // C++20. For example (y 50, col 0), (y 20, col 1), (y 20, col 0) ends as (20, 0), (20, 1),
    // (50, 0).
    for (std::size_t i = 1; i < n; ++i) {
        for (std::size_t j = i; j > 0; --j) {
            const EffectButton a = buttons[j - 1];
            const EffectButton b = buttons[j];
            if (a.y < b.y || (a.y == b.y && a.column < b.column))
                break;
            buttons[j - 1] = b;
            buttons[j] = a;
        }
    }
    return buttons;
}
constexpr auto kEffectButtons = effect_buttons();

// Left edges 110 apart for buttons 100 wide, which leaves gaps of 10; the labels end at x 120, so
// the first column keeps the same gap.
constexpr int kColumnX[] = {130, 240, 350, 460, 570, 680};
constexpr int kWidth = 875;
constexpr int kHeight = 250;

QString tr_combo(const char *text) { return QCoreApplication::translate("combo_view", text); }

} // namespace

combo_view::combo_view(kv::effects::EffectSet offered, const QString &fontFamily, QWidget *parent)
    : QWidget(parent),
      m_labelStyle(QStringLiteral("color:white; border: none; font-family: ") + fontFamily + QStringLiteral(";"))
{
    const QString labelStyle = m_labelStyle + QStringLiteral("border-right-color: rgb(153, 153, 153); "
                                                             "border-right-width: 3px; border-right-style: solid; "
                                                             "border-radius: 0px; ");
    auto makeLabel = [this, &labelStyle](const char *text, int y, int height) {
        auto *label = new QLabel(tr_combo(text), this);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(labelStyle);
        label->setGeometry(20, y, 100, height);
        return label;
    };
    m_front = makeLabel("FRONT SIDE", 20, 50);
    m_side = makeLabel("SIDE FACE", 110, 50);
    m_all = makeLabel("ALL", 200, 20);

    const QString buttonStyle = QStringLiteral("QPushButton{color:white;border: none;font-family: ") + fontFamily +
                                QStringLiteral("; }QPushButton:hover{color:white;background-color: rgb(0, 0, 0);"
                                               "border: none;font-family: ") +
                                fontFamily + QStringLiteral("; }");
    m_group = new QButtonGroup(this);
    // The index runs over the table, not over the buttons made, so the slot of an effect that is
    // not offered stays null in m_buttons.
    for (int i = 0; i < kButtons; ++i) {
        const EffectButton &b = kEffectButtons[i];
        if (!offered.has(b.kind))
            continue;
        auto *button = new QPushButton(tr_combo(b.text), this);
        button->setCheckable(true);
        button->setStyleSheet(buttonStyle);
        button->setGeometry(kColumnX[b.column], b.y, 100, 20);
        m_group->addButton(button, b.id);
        // On a click Qt updates the checked state before it emits released, so the slot already
        // finds the new button checked. Clicking the checked button again announces it again.
        connect(button, &QPushButton::released, this, &combo_view::combo_btn_function);
        m_buttons[i] = button;
    }
    resize(kWidth, kHeight);
}

combo_view::~combo_view() = default;

void combo_view::combo_btn_function()
{
    const int id = m_group->checkedId();
    qDebug() << "combo_btn_function()" << id;
    QAbstractButton *checked = m_group->checkedButton();
    if (!checked)
        return;
    const QString text = checked->text();
    qDebug() << "combo_btn_function()" << text;
    emit combo_btn_select_id(id);
    emit combo_btn_select_name(text);
    emit combo_btn_touch_view_flag();
}

void combo_view::set_combo_ui_page(int id)
{
    qDebug() << "set_combo_ui_page()" << id;
    if (QAbstractButton *button = m_group->button(id)) {
        // setChecked does not emit released, so the announcement has to be made by hand.
        button->setChecked(true);
        combo_btn_function();
    }
    // Comes last because the announcement also asks the owner to toggle the popup; hiding
    // afterwards overrides a toggle that has just shown it.
    hide();
}

// The event stays accepted, so the press does not travel on to the parent widget. The labels
// ignore presses, so one on a label arrives here too.
void combo_view::mousePressEvent(QMouseEvent *)
{
    qDebug() << "combo_view_mousePressEvent()";
    emit combo_btn_touch_view_flag();
}

void combo_view::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setBrush(QColor(50, 50, 50));
    painter.setPen(QPen(QColor(153, 153, 153), 2, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
    painter.drawRect(0, 0, kWidth, kHeight);
}

} // namespace kv::pages
