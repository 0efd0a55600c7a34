/*
 * Puts a main_sync_view behind the sync_page_port interface: calls on the port go to the page, and
 * the page's device-type signal leaves through the port's own.
 */
#include "app/sync_page_adapter.h"

#include "services/main_sync_view.h"

#include <QWidget>

sync_page_adapter::sync_page_adapter(const kv::Session &session, QWidget *window) : sync_page_port(window)
{
    m_page = new main_sync_view(session, window);
    m_page->setGeometry(0, 140, 1100, 606);
    // Nothing here shows the page again; that is left to whoever takes it from widget().
    m_page->hide();
    connect(m_page, &main_sync_view::return_SYNC_device_type, this, &sync_page_port::return_SYNC_device_type);
}

QWidget *sync_page_adapter::widget()
{
    return m_page;
}

void sync_page_adapter::setupSyncAll()
{
    m_page->setupSyncAll();
}

void sync_page_adapter::refresh()
{
    m_page->refresh();
}

void sync_page_adapter::clear_sync_switches(int code)
{
    // The window has cleared the code's flags already: the rows show them.
    Q_UNUSED(code);
    m_page->setupSyncAll();
}
