/*
 * Keeps one visible flag, recomputed when an event on the page or its window may have changed it,
 * and reports only when it flips. The constructor filters the page itself; update() moves a second
 * filter along when the page's window changes.
 */
#include "lighting/pages/picture_visibility.h"

#include "core/session.h"

#include <QEvent>
#include <QWidget>

namespace kv::pages {

PictureVisibility::PictureVisibility(QWidget *page, kv::Session session, std::function<void()> shown)
    : QObject(page), m_page(page), m_session(std::move(session)), m_shown(std::move(shown))
{
    page->installEventFilter(this);
    // Reports nothing if the flag stays false, hence the explicit first report after it.
    update();
    // Built: the picture is seen only once the page is shown.
    m_session.set_picture_seen(m_visible);
}

bool PictureVisibility::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    case QEvent::ParentChange:
        update();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void PictureVisibility::update()
{
    QWidget *window = m_page->window();
    if (window != m_window) {
        // A page without a parent is its own window; removing the filter then would cut off the
        // page's own events.
        if (m_window && m_window != m_page)
            m_window->removeEventFilter(this);
        m_window = window;
        if (m_window && m_window != m_page)
            m_window->installEventFilter(this);
    }
    const bool visible = m_page->isVisible() && !(window && window->isMinimized());
    if (visible == m_visible)
        return;
    m_visible = visible;
    m_session.set_picture_seen(visible);
    if (visible && m_shown)
        m_shown();
}

} // namespace kv::pages
