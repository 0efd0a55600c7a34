/*
 * A left release flips the state, picks the thumb's brush and starts the slide. The animation
 * writes the offset property, setOffset() requests a repaint, and paintEvent() draws from the
 * current offset. Listeners get the new state as the slide starts, not when it ends.
 */
#include "pictures/switch_btn.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

switch_btn::switch_btn(QWidget *parent) : QAbstractButton(parent)
{
    // The name must match the offset property; the button owns the animation as its parent.
    m_animation = new QPropertyAnimation(this, "offset", this);
}

QSize switch_btn::sizeHint() const
{
    // Gives 38 x 22: (3 + 16) * 2 wide, 16 + 6 high.
    return QSize((kMargin + kThumbHeight) * 2, kThumbHeight + 2 * kMargin);
}

void switch_btn::setOffset(int offset)
{
    m_offset = offset;
    update();
}

void switch_btn::enterEvent(QEvent *event)
{
    setCursor(Qt::PointingHandCursor);
    QAbstractButton::enterEvent(event);
}

void switch_btn::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_checked = !m_checked;
        m_animation->stop();
        if (m_checked) {
            m_thumb = m_brush;
            m_animation->setStartValue(kThumbHeight / 2);
            m_animation->setEndValue(width() - kThumbHeight);
        } else {
            m_thumb = QBrush(QColor(QStringLiteral("#ffffff")));
            // Starting from the current offset lets a switch-off during a slide turn back without
            // a jump.
            m_animation->setStartValue(m_offset);
            m_animation->setEndValue(kThumbHeight / 2);
        }
        m_animation->setDuration(kDuration);
        m_animation->start();
        emit return_switch_btn(m_checked);
    }
    QAbstractButton::mouseReleaseEvent(event);
}

void switch_btn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setPen(Qt::NoPen);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QRectF track(kMargin, kMargin, width() - 2 * kMargin, height() - 2 * kMargin);
    if (isEnabled()) {
        p.setBrush(m_checked ? m_brush : QBrush(Qt::white));
        p.setOpacity(m_checked ? 0.5 : 0.38);
        p.drawRoundedRect(track, 8.0, 8.0);
        p.setOpacity(1.0);
        p.setBrush(m_thumb);
    } else {
        p.setBrush(Qt::white);
        p.setOpacity(0.12);
        p.drawRoundedRect(track, 8.0, 8.0);
        p.setOpacity(1.0);
        p.setBrush(QColor(QStringLiteral("#BDBDBD")));
    }
    // The offset less 8 is the left edge: at 38 x 22 the thumb spans 0 to 22 when off, 14 to 36
    // when on.
    p.drawEllipse(QRectF(m_offset - kThumbHeight / 2, m_y - kThumbHeight / 2, height(), height()));
}
