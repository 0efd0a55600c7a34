/*
 * Declares a widget that collects key events in fixed-size buffers and shows them in a tree. Keys
 * enter through the protected event handlers, time through the slot paired with delay_timer, and
 * user commands through the public slots. The private flags and counters carry the state of one
 * recording between those calls. The signals are the way out to the page.
 */
#pragma once
// The macro recorder: records key presses and releases with the pauses between
// them as four-byte events, lists them, inserts further recordings before or
// after a row, deletes a key's press with its release, edits pauses, and hands
// every completed change to the page for storing.
#include <QMap>
#include <QString>
#include <QWidget>
#include <array>

#include "core/session.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class macro_record_btn;

class macro_record_view : public QWidget
{
    Q_OBJECT
public:
    // Bounds both buffers: 100 events of 4 bytes make 400 bytes. A press and its release are
    // separate events, so at most 50 complete keystrokes fit.
    static constexpr int kMaxEvents = 100;
    static constexpr int kEventBytes = 4;
    static constexpr quint8 kPress = 0x3C;
    static constexpr quint8 kRelease = 0x5C;
    static constexpr int kTick = 50;   // milliseconds

    macro_record_view(const kv::Session &session, QWidget *parent = nullptr);

    void set_def_record_view();
    void treeWidget_add_column(const QString &count, const QString &keys, const QString &states,
                               const QString &pauses, int delayMode, const QString &defaultDelay,
                               const QString &bytes);
    void macro_record_set_deltime_type(int mode);
    void macro_record_set_deltime_use_time(int milliseconds);
    void macro_record_set_dletime_auto_time(const QString &pauses);
    void change_language();
    bool is_recording() const { return recording_runs; }

signals:
    void macro_r_set_file_enable(bool on);
    void marco_r_write_marco_file(const QMap<QString, QMap<QString, QString>> &macro);

public slots:
    void macro_r_record_function();
    void macro_r_record_focussed_function(bool gained);
    void macro_r_stop_function();
    void macro_r_insert_function();
    void macro_r_del_function();
    void macro_r_edit_function();
    void macro_r_after_function();
    void macro_r_before_function();
    void compute_keycount();
    void treeWidget_close();
    void key_down_timer_function();
    void treeWidget_openEditor(QTreeWidgetItem *item, int column);

protected:
    // QWidget::event() treats Tab and Backtab as focus moves before keyPressEvent() sees them, so
    // those two keys can be recorded only by catching them here.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    kv::Session m_session;
    using Events = std::array<quint8, kMaxEvents * kEventBytes>;
    QPushButton *make_button(const QString &objectName, const QRect &rect, void (macro_record_view::*slot)());
    void record_key(QKeyEvent *event, bool press);
    void end_recording();
    void write_macro_file();
    void set_row_tools_off();
    void open_editor(QTreeWidgetItem *item);
    int events_after_recording(int index) const;
    int pause_of(int event) const;
    // The caller chooses which of the two buffers is changed, whereas pause_of() takes an event
    // index alone.
    void set_pause(Events &buffer, int event, int pause);
    QString shown_delay(int pause) const;
    int row_count() const;

    Events event_buffer{};
    Events record_buffer{};
    int key_count = 0;
    // Starts at one full tick, 50 ms, not at zero.
    int elapsed = kTick;
    // Has no initial value, like the widget pointers at the end of the class, so the constructor
    // must set it before anything reads it.
    QTimer *delay_timer;
    bool may_start = true;
    bool recording_runs = false;
    bool insert_mode = false;
    bool event_recorded = false;
    bool key_pressed = false;
    int inster_cmd_count = 0;
    int old_cmd_count = 0;
    int delay_mode = 0;
    int default_delay = 10;
    quint8 last_code = 0;
    QString last_name;
    // Starts null, as does pause_editor, so a null test can tell whether an editor exists.
    QTreeWidgetItem *edited_item = nullptr;
    QLineEdit *pause_editor = nullptr;

    macro_record_btn *record_btn;
    QPushButton *stop_btn, *insert_btn, *del_btn, *edit_btn;
    QCheckBox *before_box, *after_box;
    QTreeWidget *tree;
};
