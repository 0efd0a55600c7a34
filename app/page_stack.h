#pragma once
// The widgets of the main window's switchable pages, by page: shows and hides
// a set of them at once. A page without a widget is skipped.
#include "app/page_visibility_table.h"

#include <array>

class QWidget;

class page_stack
{
public:
    void set(page_visibility::Page page, QWidget *widget);
    QWidget *widget(page_visibility::Page page) const;

    // Hides `hidden`, then shows and raises `shown`.
    void apply(page_visibility::PageSet shown, page_visibility::PageSet hidden) const;
    void show(page_visibility::Page page) const;
    void hide(page_visibility::Page page) const;
    // True when a page of the set has a widget.
    bool built(page_visibility::PageSet pages) const;
    // The first page of the set that has a widget takes the focus.
    void focus(page_visibility::PageSet pages) const;

private:
    std::array<QWidget *, page_visibility::kPageCount> m_widgets{};
};
