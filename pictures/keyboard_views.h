#pragma once
// The three keyboard pictures under their own class names, each the shared
// picture with its model's key maps.
#include "pictures/keyboard_picture.h"

class keyborad_CalderKB_view : public keyboard_picture {
    Q_OBJECT
public:
    explicit keyborad_CalderKB_view(const kv::Session &session, QWidget *parent = nullptr);

public slots:
    void change_outside_color(int r, int g, int b, int alpha);
};

class keyboard_tarsis_view : public keyboard_picture {
    Q_OBJECT
public:
    explicit keyboard_tarsis_view(const kv::Session &session, QWidget *parent = nullptr);

public slots:
    void change_outside_color(int r, int g, int b, int alpha);
    // JP layout only: the character-edition skin's picture or the normal one.
    void setSkinView(bool on);
};

class keyboard_tarsisgt_view : public keyboard_picture {
    Q_OBJECT
public:
    explicit keyboard_tarsisgt_view(const kv::Session &session, QWidget *parent = nullptr);
};
