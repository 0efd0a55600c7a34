/*
 * Draws a clickable name button with an optional count badge. The setters store state and ask for
 * a repaint; paintEvent() draws background and badge from that state, while the name is a child
 * label. The label's fitted width feeds both button_width() and the place of the number, so the
 * name has to be set before the width is read.
 */
#include "app/main_device_select_btn.h"

#include <QDebug>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QStyle>

main_device_select_btn::main_device_select_btn(QWidget *parent) : QWidget(parent)
{
    resize(115, 24);
    name_label = new QLabel(this);
    name_label->setObjectName(QStringLiteral("MenuWord"));
    name_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    name_label->setGeometry(10, 3, 89, 24);
    count_label = new QLabel(this);
    count_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    count_label->setGeometry(95, 0, 20, 24);
}

QString main_device_select_btn::device_name() const
{
    return name_label->text();
}

void main_device_select_btn::set_device_name(const QString &name)
{
    qDebug() << "main_device_select_btn_set_device_name() " << name;
    name_label->setText(name);
    name_label->setGeometry(10, 12 - name_label->height() / 2, 89, 24);
    // Fits the label to its text, which is the width button_width() builds on.
    name_label->adjustSize();
    update();
}

void main_device_select_btn::set_device_count(int devices)
{
    qDebug() << "main_device_select_btn_set_device_count() " << devices;
    // Below two only the flag changes; count keeps its earlier value.
    if (devices < 2) {
        show_count = false;
    } else {
        show_count = true;
        count = devices;
    }
    update();
}

int main_device_select_btn::button_width() const
{
    return name_label->width() + 31;
}

void main_device_select_btn::set_selected(bool on)
{
    selected = on;
    name_label->setProperty("urgent", on);
    name_label->adjustSize();
    // Qt does not match property selectors again when a property changes, so the style is taken
    // off and put back for the sheet to see the new value.
    name_label->style()->unpolish(name_label);
    name_label->style()->polish(name_label);
    update();
}

void main_device_select_btn::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (selected) {
        painter.setBrush(base_color);
        painter.drawRect(0, 0, w, h);
    }
    if (show_count) {
        painter.setPen(Qt::NoPen);
        painter.setRenderHint(QPainter::Antialiasing, true);
        QLinearGradient gradient(w - 9, 0, w, 2);
        gradient.setColorAt(0, start_color);
        gradient.setColorAt(1, final_color);
        painter.setBrush(gradient);
        // The left edge slants: in a 115 by 24 button the corners are (100,0), (115,0), (115,24)
        // and (95,24).
        const QPolygon badge({QPoint(w - 15, 0), QPoint(w, 0), QPoint(w, h), QPoint(w - 20, h)});
        painter.drawPolygon(badge);
        painter.setPen(text_color);
        // At the width from button_width() this box starts at w - 17: a name 60 wide gives 91, and
        // the box starts at 74.
        painter.drawText(QRect(name_label->width() + 14, 3, 18, 18), Qt::AlignCenter, QString::number(count));
    }
}

void main_device_select_btn::mousePressEvent(QMouseEvent *event)
{
    qDebug() << "main_device_select_btn_mousePressEvent()";
    event->accept();
    emit main_device_select_btn_signal();
}
