#pragma once
// What the main window hands each of its feature controllers: the window their
// pages are placed on, what the window is built with, the profile store, the
// session, the page stack their pages join and the start-up trace.
#include <QString>

#include <functional>

class QWidget;
class page_stack;
class readini;
struct quelmar_services;
namespace kv {
class Session;
}

struct window_parts {
    QWidget *window = nullptr;
    const quelmar_services *services = nullptr;
    readini *store = nullptr;
    kv::Session *session = nullptr;
    page_stack *pages = nullptr;
    std::function<void(const QString &key, const QString &value)> trace;
};
