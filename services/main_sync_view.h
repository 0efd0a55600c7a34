#pragma once
// The SYNC page: one row for each sync-capable kind of the maker's devices
// found on USB; switching a row sets that kind's sync flag.
#include "core/session.h"

#include <QList>
#include <QSet>
#include <QWidget>

class QLabel;
class kv_sync_view;

class main_sync_view : public QWidget
{
    Q_OBJECT
public:
    main_sync_view(const kv::Session &session, QWidget *parent = nullptr);

    // Scans, then rebuilds the rows.
    void refresh();
    // Marks the kinds present on USB. Always false.
    bool CheckHidDevice();
    // Rebuilds the rows from the kinds found and the sync flags.
    void setupSyncAll();

    const QList<kv_sync_view *> &rows() const { return m_rows; }

signals:
    void return_SYNC_device_type(int id);

public slots:
    void sendSyncEvent_function(int id, bool on);

private:
    kv::Session m_session;
    QSet<int> m_found;
    QList<kv_sync_view *> m_rows;
    QLabel *m_background = nullptr;
    QLabel *m_note = nullptr;
};
