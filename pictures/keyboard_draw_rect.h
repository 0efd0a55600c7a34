#pragma once
// The transparent overlay on which a picture draws its rubber band while the
// user drags: a white dash-dot outline, in the picture's coordinates. Width
// and height may be negative (a drag towards the upper left).
#include <QRect>
#include <QWidget>

class keyboard_draw_rect : public QWidget {
    Q_OBJECT
public:
    explicit keyboard_draw_rect(QWidget *parent = nullptr);

    void change_draw_rect(int x, int y, int width, int height);
    QRect draw_rect() const { return QRect(m_x, m_y, m_width, m_height); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};
