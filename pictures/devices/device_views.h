/*
 * Stamps out the picture classes from two macros, so that they differ only in name and, for some,
 * in one extra signal. The constructors are only declared here; device_views.cpp defines them and
 * picks the descriptor. A new picture thus needs an expansion here and a constructor there, or
 * linking fails once it is used.
 */
#pragma once
// The device pictures under their own class names, each the picture base with
// its descriptor (devices/device_maps.h). The bungee and the premium desk are
// in bungee_view.h and desk_view.h.
#include "pictures/devices/bungee_view.h"
#include "pictures/devices/desk_view.h"
#include "pictures/devices/device_picture.h"

// Q_OBJECT is repeated in each class so that it has a meta-object of its own: className(),
// qobject_cast and style sheet type selectors then tell it from device_picture.
#define KV_DEVICE_PICTURE(Name)                                                                                      \
    class Name : public device_picture {                                                                             \
        Q_OBJECT                                                                                                     \
    public:                                                                                                          \
        explicit Name(const kv::Session &session, QWidget *parent = nullptr);                                        \
    };

// The three whose pages connect a colour-buffer signal (never emitted).
#define KV_DEVICE_PICTURE_WITH_BUFFER(Name)                                                                          \
    class Name : public device_picture {                                                                             \
        Q_OBJECT                                                                                                     \
    public:                                                                                                          \
        explicit Name(const kv::Session &session, QWidget *parent = nullptr);                                        \
    signals:                                                                                                         \
        void keyboard_color_buf_signals(int, int, int, int, int);                                                   \
    };

// The variant has to match what the pages connect: a string-based connect to a signal the class
// lacks fails only at run time, with a warning. Expansions must stand above the #undef lines,
// which keep both macros from reaching including files.
KV_DEVICE_PICTURE_WITH_BUFFER(calder_headset_stand_view)
KV_DEVICE_PICTURE(Calder_headset_view)
KV_DEVICE_PICTURE_WITH_BUFFER(headsetstand_view)
KV_DEVICE_PICTURE(keyboard_CalderDesk_view)
KV_DEVICE_PICTURE_WITH_BUFFER(Keyboard_CalderMouseWireless_view)
KV_DEVICE_PICTURE(keyboard_ZaZivevUre_view)
KV_DEVICE_PICTURE(keyboard_R540mousepad_view)
KV_DEVICE_PICTURE(keyboard_mousepad_view)
KV_DEVICE_PICTURE(keyboard_moravelmousepad_view)

#undef KV_DEVICE_PICTURE
#undef KV_DEVICE_PICTURE_WITH_BUFFER
