#pragma once
// The bungee's picture: ten ring segments around a round drawing of the
// bungee and the logo below its centre. A click on an LED reports it; a drag
// begun on one paints along the ring by angle and distance from the centre.
#include "pictures/devices/device_picture.h"

class keyboard_key_view_moravelBungee;

class keyboard_moravelBungee_view : public device_picture {
    Q_OBJECT
public:
    explicit keyboard_moravelBungee_view(const kv::Session &session, QWidget *parent = nullptr);

    // The selected zone for an LED: itself for 0-12, else none.
    int keyboard_key_select(int led);
    bool moving_colour() const { return keyboard_can_change_Moving_Color; }

    // The LED a drag at (x, y) paints, or -1.
    static int led_at(int x, int y);

public slots:
    void DarrowMousePressEvent(keyboard_key_view_moravelBungee *led, QMouseEvent *event);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    int colour_zone(int n) const override;

private:
    bool keyboard_can_change_Moving_Color = false;
};
