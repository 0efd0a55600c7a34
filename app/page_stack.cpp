/*
 * Holds one widget pointer per page, indexed by the page's enum value, and turns page sets into
 * hide, show, raise and focus calls. The widgets are not owned or deleted here, so a pointer has
 * to be replaced or nulled through set() before its widget goes away.
 */
#include "app/page_stack.h"

#include <QWidget>

using page_visibility::Page;
using page_visibility::PageSet;

void page_stack::set(Page page, QWidget *widget)
{
    m_widgets[static_cast<size_t>(page)] = widget;
}

QWidget *page_stack::widget(Page page) const
{
    return m_widgets[static_cast<size_t>(page)];
}

void page_stack::apply(PageSet shown, PageSet hidden) const
{
    for (int i = 0; i < page_visibility::kPageCount; ++i)
        if (hidden.has(static_cast<Page>(i)))
            hide(static_cast<Page>(i));
    // Showing comes second, so a page in both sets ends up visible. Each show also raises, so of
    // several shown pages the one latest in Page order lies on top.
    for (int i = 0; i < page_visibility::kPageCount; ++i)
        if (shown.has(static_cast<Page>(i)))
            show(static_cast<Page>(i));
    // The wide pages (SYNC) span the profile column's place: while the column
    // is shown it stays on top, so that its buttons take the clicks.
    QWidget *column = widget(Page::ProfileColumn);
    // isHidden() rather than isVisible(): it stays false for a column whose window is not on
    // screen yet.
    if (column && !column->isHidden())
        column->raise();
}

bool page_stack::built(PageSet pages) const
{
    for (int i = 0; i < page_visibility::kPageCount; ++i)
        if (pages.has(static_cast<Page>(i)) && widget(static_cast<Page>(i)))
            return true;
    return false;
}

void page_stack::focus(PageSet pages) const
{
    for (int i = 0; i < page_visibility::kPageCount; ++i) {
        QWidget *w = pages.has(static_cast<Page>(i)) ? widget(static_cast<Page>(i)) : nullptr;
        if (w) {
            w->setFocus();
            return;
        }
    }
}

void page_stack::show(Page page) const
{
    if (QWidget *w = widget(page)) {
        w->show();
        w->raise();
    }
}

void page_stack::hide(Page page) const
{
    if (QWidget *w = widget(page))
        w->hide();
}
