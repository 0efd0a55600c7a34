#pragma once
// The clickable picture of a device that is not a keyboard: one zone widget
// per LED zone under the device's drawing, the hover balloon (never shown) and
// the rubber band. The page hands it colours; in customised-lighting mode it
// reports the zones the user clicks (left or right) or sweeps with the band
// (always left). Everything it shows is drawn by its children; a colour change
// asks for one repaint of the picture and nothing paints without a change.
// GUI thread only.
#include <QString>
#include <QWidget>
#include <vector>

#include "core/session.h"
#include "pictures/devices/device_map.h"

class QLabel;
class keyboard_draw_rect;
class key_show_img;

class device_picture : public QWidget {
    Q_OBJECT
public:
    device_picture(const kv::pictures::DevicePictureMap &map, const kv::Session &session, QWidget *parent);
    ~device_picture() override;

    const kv::pictures::DevicePictureMap &map() const { return m_map; }
    int device_type() const { return m_map.deviceType; }
    int zone_count() const { return int(zones.size()); }
    // The zone widget under a number, or null.
    QWidget *zone(int n) const;
    QColor zone_colour(int n) const;
    QLabel *picture_label() const { return label; }
    keyboard_draw_rect *band() const { return draw_rect; }
    key_show_img *balloon() const { return show_img; }
    int selected_zone() const { return selected; }

    // Sets the selected zone from (x, y) by the picture's hit test; the text
    // plays no part in selection.
    QString keyboard_key_select(int x, int y);

public slots:
    void change_all_color(int r, int g, int b, int alpha);
    void change_signle_color(int n, int r, int g, int b);
    void set_light_can_touch(bool on);
    void set_customized_color(int r, int g, int b);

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
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    // The zone change_signle_color paints for a number, or -1 for none.
    virtual int colour_zone(int n) const;
    // Starts a band at the press point (customised-lighting mode only).
    void arm_band(QPoint at);
    void set_selected(int zone) { selected = zone; }
    bool light_can_touch() const { return light_touch; }
    void set_label_name(const char *name, bool restyle);

private:
    void init_view(int x0, int y0);
    // Whether zone n lies where an earlier zone lies.
    bool place_taken(int n) const;
    void init_draw_rect();
    QWidget *make_zone(int n, const kv::pictures::DeviceZone &z, int x0, int y0);
    void set_zone_rgb(int n, int r, int g, int b);
    int hit_zone(int x, int y) const;
    void band_release(int rx, int ry);

    kv::Session m_session;
    const kv::pictures::DevicePictureMap &m_map;
    std::vector<QWidget *> zones;
    QLabel *label = nullptr;
    key_show_img *show_img = nullptr;
    keyboard_draw_rect *draw_rect = nullptr;
    bool light_touch = false;
    bool pressed = false;
    int selected = kv::pictures::kNoKey;
    QPoint press_point;
    QPoint current_point;
    int custom_r = 0;
    int custom_g = 0;
    int custom_b = 0;
};
