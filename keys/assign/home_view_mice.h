/*
 * Gives each mouse its device type, panel size, and flags for the skin picture and the wireless
 * state; all behaviour stays in the shared base page.
 */
#pragma once
// The button-assignment pages of the three mice: the shared page with each
// mouse's descriptor.
#include "keys/assign/home_view_mouse_assign.h"

// Of the three, the one whose panel receives setSkinView calls.
class home_view_trsmouse : public home_view_mouse_assign
{
    Q_OBJECT
public:
    explicit home_view_trsmouse(readini &store, const kv::Session &session, QWidget *parent = nullptr)
        : home_view_mouse_assign({6, QSize(800, 292), true, false}, store, session, parent) {}
};

// Has the wider panel and is the one that passes wireless_state_function on to it.
class home_view_CalderMouseWIFI : public home_view_mouse_assign
{
    Q_OBJECT
public:
    explicit home_view_CalderMouseWIFI(readini &store, const kv::Session &session, QWidget *parent = nullptr)
        : home_view_mouse_assign({14, QSize(940, 286), false, true}, store, session, parent) {}
};

class home_view_moravelmouse : public home_view_mouse_assign
{
    Q_OBJECT
public:
    explicit home_view_moravelmouse(readini &store, const kv::Session &session, QWidget *parent = nullptr)
        : home_view_mouse_assign({13, QSize(800, 292), false, false}, store, session, parent) {}
};
