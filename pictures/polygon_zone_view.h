#pragma once
// A lit zone drawn as a polygon: the path from the widget's origin through its
// corners, stroked light grey and then filled, closed back to the origin. The
// two mouse pads' strips along their edges use it with five or seven corners.
// A new colour joins its picture's repaint batch; new corners ask for a
// repaint of the zone.
#include <QPoint>
#include <QVector>
#include <QWidget>

#include "pictures/repaint_batch.h"

class polygon_zone_view : public QWidget {
    Q_OBJECT
public:
    explicit polygon_zone_view(QWidget *parent = nullptr);

    void set_rgb(int red, int green, int blue);
    void set_corners(const QVector<QPoint> &corners);

    int red() const { return r; }
    int green() const { return g; }
    int blue() const { return b; }
    const QVector<QPoint> &corners() const { return points; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<kv::pictures::RepaintBatch> m_batch;
    QVector<QPoint> points;
    int r = 0;
    int g = 0;
    int b = 0;
};

class keyboard_key_view_ZaZivevUre : public polygon_zone_view {
    Q_OBJECT
public:
    explicit keyboard_key_view_ZaZivevUre(QWidget *parent = nullptr);
    void set_Polygon(QPoint p1, QPoint p2, QPoint p3, QPoint p4, QPoint p5);
};

class keyboard_key_view_R540mousepad : public polygon_zone_view {
    Q_OBJECT
public:
    explicit keyboard_key_view_R540mousepad(QWidget *parent = nullptr);
    void set_Polygon(QPoint p1, QPoint p2, QPoint p3, QPoint p4, QPoint p5, QPoint p6, QPoint p7);
};
