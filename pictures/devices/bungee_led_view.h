#pragma once
// One LED of the bungee picture: a ring segment (LEDs 0-9), masked to its
// segment so the ten widgets on one square share it out, or the logo rectangle
// (10-12). A left or right press reports the LED through clickLed; a new colour
// asks for one repaint.
#include <QPainterPath>
#include <QWidget>

class QMouseEvent;

class keyboard_key_view_moravelBungee : public QWidget {
    Q_OBJECT
public:
    keyboard_key_view_moravelBungee(int x, int y, int width, int height, int extra, int position, int segments,
                                    int led, int baseAngle, QWidget *parent = nullptr);

    void set_rgb(int red, int green, int blue);
    int led() const { return led_index; }
    QColor colour() const { return QColor(r, g, b); }
    float start_angle() const { return start; }
    float span_angle() const { return span; }

signals:
    void clickLed(keyboard_key_view_moravelBungee *led, QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QPainterPath segment_path() const;
    void paintCircle();
    void paintRect();

    int led_index;
    int r = 255;
    int g = 0;
    int b = 0;
    int segment_count;
    float span;
    float start;
    int draw_w;
    int draw_h;
    int extra_arg;
};
