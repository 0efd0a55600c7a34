/*
 * Works through the flagged device types one at a time, lowest type number first. INSTALL leads to
 * start_fw_update(), which starts the first flagged type; the end of its row comes back through
 * main_fw_update_finish_function(), which clears the flag and calls start_fw_update() again until
 * no flag is left and the closing box shows. m_flags is thus the queue, and m_failed gathers the
 * labels the box names. Rows with an updater share m_runner, while a mouse row moves by the
 * progress and start answers passed in.
 */
#include "services/main_fw_updata_view.h"

#include "core/device_models.h"

#include "services/fw_update_devices.h"
#include "services/main_fw_updata_list_view.h"
#include "services/main_fw_update_show_view.h"
#include "services/updater_runner.h"

#include <QDebug>
#include <QMessageBox>
#include <QPalette>

main_fw_updata_view::main_fw_updata_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session), m_prompt(new main_fw_update_show_view(session, this)), m_runner(new updater_runner(this))
{
    resize(1200, 680);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
    m_prompt->setGeometry(390, 146, 423, 188);
    connect(m_prompt, &main_fw_update_show_view::fw_show_btn_signal, this,
            &main_fw_updata_view::fw_show_btn_signal_function);
}

void main_fw_updata_view::set_fw_update_flag(int type, bool on)
{
    Q_UNUSED(on);
    qDebug() << "set_fw_update_flag()" << type;
    if (type < 0 || type >= kTypes)
        return;
    m_flags[type] = true;
    build_rows();
    // New rows stack above the older prompt and can overlap it: the second row starts at y 180,
    // inside the prompt's 146 to 334.
    m_prompt->raise();
}

void main_fw_updata_view::set_CalderMouseFlashMateFlag()
{
    m_cableFlag = true;
}

void main_fw_updata_view::build_rows()
{
    // The rows are deleted at once and their progress goes with them, so this must not run inside
    // a row's own signal.
    for (main_fw_updata_list_view *row : qAsConst(m_rows)) {
        row->hide();
        row->close();
        delete row;
    }
    m_rows.clear();
    for (const fw_update_devices::Device &d : fw_update_devices::kDevices) {
        if (!m_flags[d.type])
            continue;
        auto *row = new main_fw_updata_list_view(m_session, this);
        row->set_device_type(d.type);
        // Rows are 130 pixels apart, so the third stands at y 310. They follow the table's order,
        // while the updates follow the type numbers.
        row->setGeometry(373, 50 + 130 * m_rows.size(), 453, 91);
        connect(row, &main_fw_updata_list_view::main_fw_update_finish, this,
                &main_fw_updata_view::main_fw_update_finish_function);
        row->show();
        m_rows.append(row);
    }
    update();
}

main_fw_updata_list_view *main_fw_updata_view::row_of(int type) const
{
    for (main_fw_updata_list_view *row : m_rows)
        if (row->device_type() == type)
            return row;
    return nullptr;
}

void main_fw_updata_view::fw_show_btn_signal_function()
{
    m_prompt->hide();
    start_fw_update();
}

void main_fw_updata_view::start_fw_update()
{
    int type = -1;
    // The wireless mouse's receiver type 20 is not updated here.
    for (int t = 0; t < kTypes - 1; ++t) {
        if (m_flags[t]) {
            type = t;
            break;
        }
    }
    // Nothing is left to update. Failures do not stop the queue; they are named together here, as
    // in "A, B".
    if (type < 0) {
        show_closing_message(m_failed.isEmpty() ? tr("The firmware update has successfully.")
                                                : tr("Firmware update failed: %1").arg(m_failed.join(QStringLiteral(", "))));
        return;
    }
    main_fw_updata_list_view *row = row_of(type);
    if (!row) {
        qWarning() << "start_fw_update(): device type" << type << "has no firmware update; left out";
        // Cleared before the call below, which would otherwise find the same type again without
        // end.
        m_flags[type] = false;
        start_fw_update();
        return;
    }
    if (fw_update_devices::is_mouse(type)) {
        if (kv_catalogue::is_receiver_model(type) && m_cableFlag) {
            // The queue stops here with the type still flagged; closing this message emits
            // main_fw_update_later() like the closing box does.
            show_closing_message(tr("Please connect the USB cable to update mouse."));
            return;
        }
        emit start_Mouse_fw_updata(type);
        return;
    }
    row->start_fw_update(m_runner);
}

void main_fw_updata_view::main_fw_update_finish_function(int type)
{
    qDebug() << "main_fw_update_finish_function()" << type;
    // A type whose flag is already cleared is dropped, so a repeated report cannot start the next
    // update twice.
    if (type < 0 || type >= kTypes || !m_flags[type])
        return;
    m_flags[type] = false;
    if (main_fw_updata_list_view *row = row_of(type); row && row->is_failed())
        m_failed << row->label_text();
    start_fw_update();
}

// The three progress slots carry no type, so each looks up the first type with its kind of
// firmware check; a result that is not a mouse is ignored in set_mouse_progress().
void main_fw_updata_view::set_progress_trsmouse(int percent)
{
    set_mouse_progress(fw_update_devices::first_type_checked_by(kv_catalogue::FirmwareCheck::SeriesMouse), percent);
}

void main_fw_updata_view::set_progress_CalderMouse(int percent)
{
    set_mouse_progress(fw_update_devices::first_type_checked_by(kv_catalogue::FirmwareCheck::WiredMouse), percent);
}

void main_fw_updata_view::set_progress_CalderMouseWIFI(int percent)
{
    set_mouse_progress(fw_update_devices::first_type_checked_by(kv_catalogue::FirmwareCheck::WirelessMouse), percent);
}

void main_fw_updata_view::set_mouse_progress(int type, int percent)
{
    if (!fw_update_devices::is_mouse(type)) {
        qDebug() << "firmware progress" << percent << "of device type" << type << "which its library does not update; ignored";
        return;
    }
    main_fw_updata_list_view *row = row_of(type);
    // Reports that come after the row's end are dropped, so a late percentage cannot move a
    // finished or failed bar.
    if (!row || row->is_ended()) {
        qDebug() << "firmware progress of mouse type" << type << percent << "for no running row; ignored";
        return;
    }
    if (percent < 0) {
        qWarning() << "firmware update of mouse type" << type << "failed (progress" << percent << ")";
        row->finish_failed();
        return;
    }
    // Clipped because QProgressBar ignores values past its range: 120 is shown as 100 and then
    // ends the row.
    row->set_progress(qMin(percent, 100));
    if (percent >= 100)
        row->finish_done();
}

void main_fw_updata_view::set_mouse_start_answer(int type, bool started)
{
    qDebug() << "firmware update start of mouse type" << type << "answered" << started;
    main_fw_updata_list_view *row = row_of(type);
    // Just a refusal acts here; after a good start the row waits for progress. A type that has
    // left the queue is not touched.
    if (!started && row && is_flagged(type))
        row->finish_failed();
}

void main_fw_updata_view::show_closing_message(const QString &text)
{
    // One box at a time: a text that comes while a box shows is dropped.
    if (m_box)
        return;
    m_box = new QMessageBox(QMessageBox::Warning, tr("Pellix"), text, QMessageBox::Ok, this);
    m_box->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_box, &QMessageBox::finished, this, [this] {
        // Cleared before the signal, so listeners find message_box() null; the box deletes itself
        // on close.
        m_box = nullptr;
        emit main_fw_update_later();
    });
    m_box->open();
}
