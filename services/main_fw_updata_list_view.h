#pragma once
// One row of the firmware-update page: a device's name, an icon and a
// progress bar. A row with an updater program runs it (through the page's
// runner) and follows it: the bar moves one step a second while it runs, and
// an updater that reports done ends with 70, 90, 100 and the updated icon. A
// mouse row's bar follows the mouse library's reports through the page.
#include "core/session.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;
class updater_runner;

class main_fw_updata_list_view : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 1000;
    static constexpr int kEndStepMs = 500;

    main_fw_updata_list_view(const kv::Session &session, QWidget *parent = nullptr);

    void set_device_type(int type);
    int device_type() const { return m_type; }
    QString updater_name() const { return m_updater; }
    QString label_text() const;
    void set_progress(int value);
    int progress() const;
    // Runs the row's updater with `runner` (which outlives the row).
    void start_fw_update(updater_runner *runner);

    // How the row ended: done with the updated icon, or failed with the
    // waiting icon and the bar where it was.
    void finish_done();
    void finish_failed();
    bool is_ended() const { return m_ended; }
    bool is_failed() const { return m_failed; }

    QTimer *tick_timer() const { return m_tick; }
    QTimer *end_timer() const { return m_endTimer; }
    QLabel *icon_label() const { return m_icon; }

signals:
    void main_fw_update_finish(int type);

public slots:
    // One second of a running updater: the bar moves one step, up to 100.
    void kk_time_function();
    // The next step of the bar after a done updater: 70, 90, then 100.
    void end_step();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    kv::Session m_session;
    void start_fw_update_installsoft(updater_runner *runner);
    void updater_ended(int exitCode, bool normalExit);
    void set_icon(const QString &picture);

    int m_type = 0;
    QString m_updater;
    QLabel *m_icon;
    QLabel *m_label;
    QProgressBar *m_bar;
    QTimer *m_tick;
    QTimer *m_endTimer;
    int m_progress = 0;
    int m_endStep = 0;
    bool m_ended = false;
    bool m_failed = false;
};
