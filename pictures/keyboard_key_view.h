#pragma once
// One key, LED or lit zone of a device picture: a rectangle of its drawn size,
// painted from the widget's top-left corner in its fill colour and clipped at
// the widget's edges. A new colour joins its picture's repaint batch (one
// repaint of the changed keys' box per pass of the event loop), or, for a key
// a key surface paints (the keyboard pictures), that surface's update.
#include <QString>
#include <QWidget>

#include "pictures/repaint_batch.h"

namespace kv::pictures {
class KeySurface;
}

class keyboard_key_view : public QWidget {
    Q_OBJECT
public:
    explicit keyboard_key_view(QWidget *parent = nullptr);

    void set_rgb(int red, int green, int blue);
    void set_size(int width, int height);
    void set_key_info(const QString &name, char code, int number);
    QString get_key_name() const { return key_name; }

    int red() const { return r; }
    int green() const { return g; }
    int blue() const { return b; }
    QRect drawn_rect() const { return QRect(draw_x, draw_y, draw_w, draw_h); }

    // Set by the surface that paints this key from now on (null: the key paints itself).
    void attach_surface(kv::pictures::KeySurface *surface, int index);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPointer<kv::pictures::RepaintBatch> m_batch;
    kv::pictures::KeySurface *m_surface = nullptr;
    int m_surfaceIndex = -1;
    int r = 0;
    int g = 0;
    int b = 0;
    int draw_x = 0;
    int draw_y = 0;
    int draw_w = 24;
    int draw_h = 22;
    char key_code = 'x';
    int key_number = 300;
    QString key_name = QStringLiteral("NULL");
};
