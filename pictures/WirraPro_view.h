#pragma once
// The picture of the WirraPro headset (device type 8): its photograph with
// its two LED zones. The effect page paints the zones; in customise mode a
// press on a zone reports it (left or right button) and, on the US keyboard
// layout setting, a dragged rectangle reports the zones it encloses.
#include <QString>
#include <QWidget>

#include <array>

#include "core/session.h"

class QLabel;
class keyboard_key_view;
class keyboard_draw_rect;
class key_show_img;

class WirraPro_view : public QWidget {
    Q_OBJECT
public:
    explicit WirraPro_view(const kv::Session &session, QWidget *parent = nullptr);

    void change_all_color(int r, int g, int b, int a);
    // Paints zone 0 or 1; any other number is ignored.
    void change_signle_color(int zone, int r, int g, int b);
    void set_can_touch(bool on);
    void set_light_can_touch(bool on) { set_can_touch(on); }
    // The headset paints its zones itself: the colour is only kept.
    void set_customized_color(int r, int g, int b);
    // The hit test: sets the hit code and number and answers the zone's name.
    QString keyboard_key_select(int x, int y);

    int hit_code() const { return m_hitCode; }
    int hit_number() const { return m_hitNumber; }
    keyboard_key_view *zone(int i) const { return m_zones.at(static_cast<std::size_t>(i)); }

signals:
    void keyboard_signals(int);
    void keyboard_press_title(QString);
    void keyboard_press_key_code(char);
    void keyboard_press_key_number(int);
    void keyboard_customized_left(int);
    void keyboard_customized_right(int);
    void keyboard_can_not_touch();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    kv::Session m_session;
    void init_view(int x, int y);

    std::array<keyboard_key_view *, 2> m_zones{};
    QLabel *m_picture = nullptr;
    keyboard_draw_rect *m_rect = nullptr;
    key_show_img *m_balloon = nullptr;
    bool m_singleKey = false;
    bool m_canTouch = false;
    int m_customRed = 0;
    int m_customGreen = 0;
    int m_customBlue = 0;
    bool m_dragging = false;
    int m_hitCode = 0;
    int m_hitNumber = 300;
    int m_startX = 0;
    int m_startY = 0;
    int m_endX = 0;
    int m_endY = 0;
};
