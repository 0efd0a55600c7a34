#pragma once
// The premium desk's picture: 278 LEDs along the desk's four edges under its
// drawing. A click picks a whole group of 12 or 14 neighbouring LEDs; the band
// works over all of them. Two drawings: the plain one and the one shown while a
// customised-colour variant runs.
#include "pictures/devices/device_picture.h"

class kvrdisk_view : public device_picture {
    Q_OBJECT
public:
    explicit kvrdisk_view(const kv::Session &session, QWidget *parent = nullptr);

    // Reports the group under (x, y), every LED of it in increasing order.
    QString keyboard_key_select(bool left, int x, int y);
    void return_customized_key_number(bool left, int n);

public slots:
    void set_disk_view(bool first);

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
