#include "lighting/pages/combo_view.h"

#include "core/process_globals.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace kv::pages {

namespace {

struct EffectButton {
    const char *text;
    int id;
    int column;  // 0..5
    int y;
};

// In the popup's order: the keys, the edge, the whole keyboard.
constexpr EffectButton kEffectButtons[combo_view::kButtons] = {
    {"Static", 0, 0, 20},          {"Pulse", 1, 1, 20},          {"Wave", 3, 2, 20},
    {"Spiral Rainbow", 4, 3, 20},  {"RGB Spectrum", 5, 4, 20},   {"Reactive", 6, 5, 20},
    {"Flow", 7, 0, 50},            {"Ripple", 8, 1, 50},         {"Raindrops", 9, 2, 50},
    {"Snake Marquee", 10, 3, 50},  {"Blink", 2, 4, 50},          {"Static", 13, 0, 110},
    {"Pulse", 14, 1, 110},         {"Wave", 16, 2, 110},         {"Spiral Rainbow", 17, 3, 110},
    {"RGB Spectrum", 18, 4, 110},  {"Reactive", 19, 5, 110},     {"Flow", 20, 0, 140},
    {"Streamer", 23, 1, 140},      {"Scan", 22, 2, 140},         {"Raindrops", 21, 3, 140},
    {"Marquee", 24, 4, 140},       {"Blink", 15, 5, 140},        {"Sound  Control", 11, 0, 200},
    {"Temp.", 12, 1, 200},
};

constexpr int kColumnX[] = {130, 240, 350, 460, 570, 680};
constexpr int kWidth = 875;
constexpr int kHeight = 250;

QString tr_combo(const char *text) { return QCoreApplication::translate("combo_view", text); }

} // namespace

combo_view::combo_view(QWidget *parent)
    : QWidget(parent),
      m_labelStyle(QStringLiteral("color:white; border: none; font-family: ") + ui_font_family + QStringLiteral(";"))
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

    const QString buttonStyle = QStringLiteral("QPushButton{color:white;border: none;font-family: ") + ui_font_family +
                                QStringLiteral("; }QPushButton:hover{color:white;background-color: rgb(0, 0, 0);"
                                               "border: none;font-family: ") +
                                ui_font_family + QStringLiteral("; }");
    m_group = new QButtonGroup(this);
    for (int i = 0; i < kButtons; ++i) {
        const EffectButton &b = kEffectButtons[i];
        auto *button = new QPushButton(tr_combo(b.text), this);
        button->setCheckable(true);
        button->setStyleSheet(buttonStyle);
        button->setGeometry(kColumnX[b.column], b.y, 100, 20);
        m_group->addButton(button, b.id);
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
        button->setChecked(true);
        combo_btn_function();
    }
    hide();
}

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
