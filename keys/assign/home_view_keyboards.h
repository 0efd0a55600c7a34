#pragma once
// The KEY ASSIGNMENT pages of the three keyboards: the shared page with each
// keyboard's policy row.
#include "keys/assign/keyboard_assign_page.h"

// Tarsis keyboard (device type 1).
class home_view : public keyboard_assign_page
{
    Q_OBJECT
public:
    explicit home_view(readini &store, const kv::Session &session, kv::ProgramStarter *starter = nullptr, kv_assign::UrlOpener *opener = nullptr,
                       QWidget *parent = nullptr)
        : keyboard_assign_page(kv_assign::kTarsisAssign, store, session, starter, opener, parent) {}
};

// Tarsis GT keyboard (device type 5): its launch handler takes the row and
// column only.
class home_view_trs : public keyboard_assign_page
{
    Q_OBJECT
public:
    explicit home_view_trs(readini &store, const kv::Session &session, kv::ProgramStarter *starter = nullptr,
                           kv_assign::UrlOpener *opener = nullptr, QWidget *parent = nullptr)
        : keyboard_assign_page(kv_assign::kTarsisGtAssign, store, session, starter, opener, parent) {}

    using keyboard_assign_page::home_start_function_by_key;
    void home_start_function_by_key(int row, int column) { home_start_function_by_key(device_type(), row, column); }
};

// Calder keyboard (device type 12).
class home_view_Calder : public keyboard_assign_page
{
    Q_OBJECT
public:
    explicit home_view_Calder(readini &store, const kv::Session &session, kv::ProgramStarter *starter = nullptr,
                              kv_assign::UrlOpener *opener = nullptr, QWidget *parent = nullptr)
        : keyboard_assign_page(kv_assign::kCalderAssign, store, session, starter, opener, parent) {}
};
