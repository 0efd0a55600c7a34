/*
 * Maps band levels to handle positions and pixels, draws them and lets the mouse move them.
 * m_positions is what bandValues reads; moveBand updates it together with the bar and handle drawn
 * from it, using the unit that init derives from the widget's size. A resize runs init again and
 * discards the levels, so setBandValues has to follow to place bars and handles. The first paint
 * announces the view once, which gives the owner a moment to load levels into a settled geometry.
 */
#include "settings/equalizer/equalizer_bar.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

EqualizerBar::EqualizerBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EqualizerBar"));
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    m_positions.fill(kZeroPosition);
}

void EqualizerBar::init()
{
    // At 510 x 230 the usable height is 198, a grid step 24.75 and a unit 4.95; the pitch is 43 +
    // 8 = 51 and the first track starts at 21.5.
    const float usable = height() - 2.0f * kHandle;
    m_grid = usable * 0.125f;
    m_unit = m_grid / 5.0f;
    const float pitch = float(width() - kBands * kBarWidth) / kBands + kBarWidth;
    const float x0 = pitch / 2 - kBarWidth / 2.0f;
    for (int i = 0; i < kBands; ++i) {
        const float x = x0 + i * pitch;
        m_tracks[i] = QRectF(x, kHandle, kBarWidth, usable);
        m_levels[i] = m_tracks[i];
        m_handles[i] = QPointF(x - (kHandle - kBarWidth) / 2.0f, kHandle / 2.0f);
        m_positions[i] = kZeroPosition;
    }
}

void EqualizerBar::moveBand(int band, int position)
{
    m_positions[band] = position;
    const qreal y = position * m_unit - kHandle / 2.0 + kOutline;
    m_handles[band].setY(y);
    // setTop leaves the bottom edge in place, so the bar grows from the bottom of the track up to
    // the handle.
    m_levels[band].setTop(y);
}

void EqualizerBar::setBandValues(const kv_profile::EqBands &values)
{
    for (int i = 0; i < kBands; ++i)
        moveBand(i, kZeroPosition - values[i]);
    update();
}

kv_profile::EqBands EqualizerBar::bandValues() const
{
    kv_profile::EqBands values{};
    for (int i = 0; i < kBands; ++i)
        values[i] = kZeroPosition - m_positions[i];
    return values;
}

void EqualizerBar::setPrimaryColor(const QColor &c)
{
    m_primary = c;
    update();
}

void EqualizerBar::setBgColor(const QColor &c)
{
    m_bg = c;
    update();
}

void EqualizerBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.fillRect(rect(), m_bg.isValid() ? m_bg : QColor(Qt::black));
    for (int k = 0; k <= 8; ++k)
        p.fillRect(QRect(0, int(kHandle + k * m_grid), width(), 1), Qt::gray);
    p.setBrush(Qt::gray);
    for (const QRectF &t : m_tracks)
        p.drawRect(t);
    p.setBrush(m_primary);
    for (const QRectF &l : m_levels)
        p.drawRect(l);
    p.setPen(QPen(Qt::white, kOutline));
    for (const QPointF &h : m_handles)
        p.drawEllipse(QRectF(h, QSizeF(kHandle, kHandle)));
    p.end();
    if (!m_announced) {
        // Set before the emit, so a repaint caused by a receiver cannot announce the view again.
        m_announced = true;
        emit onViewCreated();
    }
}

void EqualizerBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    init();
}

int EqualizerBar::positionAt(qreal y) const
{
    // With a unit of 4.95, y = 100 gives position 20, which is +3 dB. The clamp keeps the level
    // within -20..20.
    return std::clamp(int(y / m_unit), kTopPosition, kBottomPosition);
}

void EqualizerBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_enabled)
        return;
    const QPointF at = event->localPos();
    for (int i = 0; i < kBands; ++i) {
        if (m_tracks[i].contains(at) || QLineF(m_handles[i], at).length() < kHandle) {
            m_dragging = true;
            m_current = i;
            moveBand(i, positionAt(at.y()));
            update();
            return;
        }
    }
}

void EqualizerBar::mouseMoveEvent(QMouseEvent *event)
{
    const qreal y = event->localPos().y();
    // Outside the tracks' height the handle stays at its last position and the drag goes on.
    if (!m_dragging || !m_enabled || y < kHandle || y > height() - kHandle)
        return;
    moveBand(m_current, positionAt(y));
    update();
}

void EqualizerBar::mouseReleaseEvent(QMouseEvent *)
{
    // If dragging was disabled after the press, the drag ends without a report.
    if (m_dragging && m_enabled)
        emit onValueChange(m_current, kZeroPosition - m_positions[m_current]);
    m_dragging = false;
}
