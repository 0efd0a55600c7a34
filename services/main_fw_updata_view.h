#pragma once
// The firmware-update page: one row per device whose firmware must be
// updated, a prompt with INSTALL, then the updates one after the other (a
// mouse through the mouse library by the main window, every other device by
// its updater program in the "fw" folder) and a closing box that says how it
// went; its OK ends the program. GUI thread.
#include "core/device_catalogue.h"
#include "core/session.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <array>

class QMessageBox;
class main_fw_updata_list_view;
class main_fw_update_show_view;
class updater_runner;

class main_fw_updata_view : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTypes = kv_catalogue::kTypeCount;

    main_fw_updata_view(const kv::Session &session, QWidget *parent = nullptr);

    // Flags the type (the bool is not used), rebuilds the rows and raises the prompt.
    void set_fw_update_flag(int type, bool on);
    // The wireless mouse must first be connected by its cable.
    void set_CalderMouseFlashMateFlag();
    // The mouse library's progress of the update of a mouse (a type the
    // library updates; others are ignored): 100 ends the row, a negative
    // percent fails it.
    void set_mouse_progress(int type, int percent);
    // The same for the series mouse, the wired and the wireless mouse.
    void set_progress_trsmouse(int percent);
    void set_progress_CalderMouse(int percent);
    void set_progress_CalderMouseWIFI(int percent);
    // The mouse object's answer to the start of its update; a failed start
    // fails the row.
    void set_mouse_start_answer(int type, bool started);

    bool is_flagged(int type) const { return type >= 0 && type < kTypes && m_flags[type]; }
    const QList<main_fw_updata_list_view *> &rows() const { return m_rows; }
    main_fw_update_show_view *prompt() const { return m_prompt; }
    updater_runner *runner() const { return m_runner; }
    // The closing box or the cable message while it shows, else null.
    QMessageBox *message_box() const { return m_box; }

signals:
    void start_Mouse_fw_updata(int type);
    void main_fw_update_later();

public slots:
    void main_fw_update_finish_function(int type);
    void fw_show_btn_signal_function();

private:
    kv::Session m_session;
    void build_rows();
    void start_fw_update();
    main_fw_updata_list_view *row_of(int type) const;
    // A box with one OK button whose closing ends the program.
    void show_closing_message(const QString &text);

    std::array<bool, kTypes> m_flags{};
    QList<main_fw_updata_list_view *> m_rows;
    bool m_cableFlag = false;
    QStringList m_failed;
    main_fw_update_show_view *m_prompt;
    updater_runner *m_runner;
    QMessageBox *m_box = nullptr;
};
