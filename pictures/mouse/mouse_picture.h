#pragma once
// A clickable mouse picture: one coloured zone per LED under the mouse art,
// and zone picking for the custom lighting: a left click marks a zone, a right
// click clears it, a band dragged right and down marks every zone whose
// top-left corner lies inside it. The zones come from the model's tables.
#include <QString>
#include <QWidget>
#include <vector>

#include "core/session.h"
#include "pictures/mouse/mouse_zone_maps.h"

class QLabel;
class keyboard_draw_rect;
class keyboard_key_view;

class mouse_picture : public QWidget {
    Q_OBJECT
public:
    mouse_picture(const kv::pictures::MousePictureModel &model, const kv::Session &session, QWidget *parent);

    int zone_count() const { return int(zones.size()); }
    keyboard_key_view *zone_view(int zone) const;
    QLabel *picture_label() const { return label; }
    keyboard_draw_rect *band() const { return draw_rect; }
    int current_zone() const { return current; }

    // The hit test at (x, y) of the picture: makes the zone there current and
    // returns its name, "NULL" if none.
    QString keyboard_key_select(int x, int y);

public slots:
    void change_all_color(int r, int g, int b, int alpha);
    void change_signle_color(int zone, int r, int g, int b);
    void set_light_can_touch(bool on);
    void set_customized_color(int r, int g, int b);

signals:
    void keyboard_signals(int);
    void keyboard_press_title(QString);
    void keyboard_press_key_code(char);
    void keyboard_color_buf_signals(int, int, int, int, int);
    void keyboard_press_key_number(int);
    void keyboard_customized_left(int);
    void keyboard_customized_right(int);
    void keyboard_can_not_touch();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void init_zones();
    void init_draw_rect();

    kv::Session m_session;
    const kv::pictures::MousePictureModel &m_model;
    std::vector<keyboard_key_view *> zones;
    QLabel *label = nullptr;
    keyboard_draw_rect *draw_rect = nullptr;
    int current = kv::pictures::kNoKey;
    bool light_can_touch = false;
    bool dragging = false;
    int start_x = 0;
    int start_y = 0;
    int custom_r = 0;
    int custom_g = 0;
    int custom_b = 0;
};

// The series mouse (18 zones) and the co-branded wired mouse (27 zones).
class mouse_view : public mouse_picture {
    Q_OBJECT
public:
    explicit mouse_view(const kv::Session &session, QWidget *parent = nullptr);
};

class Moravelmouse_view : public mouse_picture {
    Q_OBJECT
public:
    explicit Moravelmouse_view(const kv::Session &session, QWidget *parent = nullptr);
};
