#pragma once
// The main window's sync page: the SYNC page widget behind the window's port.
#include "app/sync_page_port.h"
#include "core/session.h"

class QWidget;
class main_sync_view;

class sync_page_adapter : public sync_page_port
{
    Q_OBJECT
public:
    // The page is created hidden at (0, 140), 1100 x 606, as a child of window.
    sync_page_adapter(const kv::Session &session, QWidget *window);

    QWidget *widget() override;
    void setupSyncAll() override;
    void refresh() override;
    void clear_sync_switches(int code) override;
    main_sync_view *page() const { return m_page; }

private:
    main_sync_view *m_page = nullptr;
};
