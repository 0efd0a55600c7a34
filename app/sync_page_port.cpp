/*
 * Logs each request to the sync page and does nothing more, for a window that has no page yet.
 */
#include "app/sync_page_port.h"

#include <QDebug>

void sync_page_port::setupSyncAll()
{
    qDebug() << "main_sync_view::setupSyncAll(): no sync page yet";
}

void sync_page_port::refresh()
{
    qDebug() << "main_sync_view::refresh(): no sync page yet";
}

void sync_page_port::clear_sync_switches(int code)
{
    qDebug() << "main_sync_view: no sync page yet, switches of code" << code << "not cleared";
}
