#pragma once
// What the main window asks of the sync page: rebuild its rows from the sync
// flags, and turn off the switches of a device the other RGB program took.
// The default only logs: the sync page joins the window later; tests use a
// recording one.
#include <QObject>

class QWidget;

class sync_page_port : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~sync_page_port() override = default;

    // The page's widget, shown and hidden by the window (null: no widget).
    virtual QWidget *widget() { return nullptr; }
    virtual void setupSyncAll();
    // Scans for the sync devices again, then rebuilds the rows.
    virtual void refresh();
    // Code 100 names two switches of the page, 102 one.
    virtual void clear_sync_switches(int code);

signals:
    // The user gave the device of a sync row to this program.
    void return_SYNC_device_type(int id);
};
