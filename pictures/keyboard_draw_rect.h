#pragma once
// The transparent overlay on which a picture draws its rubber band: a white
// 2-px dash-dot outline of the stored rectangle, which may have a negative
// width or height (a drag up or to the left) and is drawn as it comes.
#include <QRect>
#include <QWidget>

class keyboard_draw_rect : public QWidget {
    Q_OBJECT
public:
    explicit keyboard_draw_rect(QWidget *parent = nullptr);

    void change_draw_rect(int x, int y, int width, int height);
    QRect band() const { return QRect(band_x, band_y, band_w, band_h); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int band_x = 0;
    int band_y = 0;
    int band_w = 0;
    int band_h = 0;
};
