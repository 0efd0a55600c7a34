#pragma once
// One row of the SYNC page: a device kind's name and picture with the
// choices "Sync On" and "Sync Off".
#include "core/session.h"

#include <QWidget>

class QButtonGroup;
class QLabel;
class QRadioButton;

class kv_sync_view : public QWidget
{
    Q_OBJECT
public:
    kv_sync_view(const kv::Session &session, QWidget *parent = nullptr);

    void set_sync_device(int id);
    // Checks "Sync On" or "Sync Off" without emitting.
    void set_sync_state(bool on);

    int sync_id() const { return m_id; }
    QString device_name() const;
    QRadioButton *on_button() const { return m_on; }
    QRadioButton *off_button() const { return m_off; }

signals:
    void sendSyncEvent(int id, bool on);

public slots:
    void radioBtnSlot();

private:
    kv::Session m_session;
    int m_id = -1;
    QLabel *m_name = nullptr;
    QLabel *m_picture = nullptr;
    QRadioButton *m_on = nullptr;
    QRadioButton *m_off = nullptr;
    QButtonGroup *m_group = nullptr;
};
