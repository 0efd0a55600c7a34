/*
 * Declares a switch that keeps its own on/off flag, read through state() and announced by
 * return_switch_btn, separate from QAbstractButton's checked state. Exposing the offset as a
 * property is what lets QPropertyAnimation move the thumb.
 */
#pragma once
// The animated on/off switch: a rounded track with a round thumb that slides
// to the other end on a left click.
#include <QAbstractButton>
#include <QBrush>
#include <QColor>

class QPropertyAnimation;

class switch_btn : public QAbstractButton
{
    Q_OBJECT
    Q_PROPERTY(int offset READ offset WRITE setOffset)
    Q_PROPERTY(QBrush brush READ brush WRITE setBrush)
public:
    explicit switch_btn(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    bool state() const { return m_checked; }

    int offset() const { return m_offset; }
    void setOffset(int offset);
    QBrush brush() const { return m_brush; }
    // The thumb takes a new brush at the next switch to on; no repaint is requested here.
    void setBrush(const QBrush &brush) { m_brush = brush; }
    QColor thumbColour() const { return m_thumb.color(); }
    QPropertyAnimation *animation() const { return m_animation; }

signals:
    void return_switch_btn(bool on);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEvent *event) override;

private:
    static constexpr int kThumbHeight = 16;
    static constexpr int kMargin = 3;
    // Length of the slide in milliseconds.
    static constexpr int kDuration = 120;

    bool m_checked = false;
    // Starts at 8, the same value a switch-off slides back to.
    int m_offset = kThumbHeight / 2;
    int m_y = kThumbHeight / 2;
    // Shown until the first toggle, which replaces it with white or m_brush.
    QBrush m_thumb{QColor(QStringLiteral("#d5d5d5"))};
    QBrush m_brush{QColor(QStringLiteral("#009688"))};
    QPropertyAnimation *m_animation = nullptr;
};
