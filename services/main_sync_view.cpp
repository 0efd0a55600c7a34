/*
 * Scans the HID devices into a set of kinds, then builds one child row for each kind that is both
 * found and listed in the row order. The sync flags outlive the rows: a rebuild reads each switch
 * state from them, and a switched row writes its state back. The scan must come before the
 * rebuild, as refresh() does it.
 */
#include "services/main_sync_view.h"

#include "core/sync_flags.h"
#include "platform/hid_transport.h"
#include "services/kv_sync_view.h"
#include "services/sync_device_table.h"

#include <QDebug>
#include <QLabel>

main_sync_view::main_sync_view(const kv::Session &session, QWidget *parent)
    : QWidget(parent), m_session(session)
{
    resize(1100, 606);
    m_background = new QLabel(this);
    m_background->setObjectName(QStringLiteral("SYNCBackgroundImge"));
    m_background->setGeometry(0, 0, width(), height());

    m_note = new QLabel(this);
    m_note->setGeometry(480, 590, 620, 15);
    m_note->setText(QStringLiteral("※")
                    + tr("KV SYNC Support Lighting : Static, Pulse, Wave, Spiral Rainbow, RGB Spectrum, Blink, Music Mode, Temp."));
    m_note->setStyleSheet(QStringLiteral("color:white;  font-family:") + m_session.font_family() + QStringLiteral(";"));

    refresh();
}

void main_sync_view::refresh()
{
    CheckHidDevice();
    setupSyncAll();
}

bool main_sync_view::CheckHidDevice()
{
    // Starting from an empty set drops unplugged kinds. Several devices or interfaces of one kind
    // collapse into a single entry, hence one row.
    m_found.clear();
    for (const kv::HidDeviceInfo &info : kv::hidTransport().enumerate(sync_devices::kVendorId, 0)) {
        qDebug().nospace() << "SYNC scan: vid 0x" << Qt::hex << info.vendorId << " pid 0x" << info.productId;
        if (info.vendorId != sync_devices::kVendorId)
            continue;
        const int id = sync_devices::sync_id_of_product(info.productId);
        if (id != sync_devices::kNoKind)
            m_found.insert(id);
    }
    return false;
}

void main_sync_view::setupSyncAll()
{
    // Rows are deleted at once, not later, so a rebuild must not be started from within a row's
    // own signal.
    for (kv_sync_view *row : qAsConst(m_rows)) {
        row->hide();
        row->close();
        delete row;
    }
    m_rows.clear();

    // The fixed list sets the order, since a QSet iterates in no dependable one.
    for (int id : sync_devices::kRowOrder) {
        if (!m_found.contains(id))
            continue;
        auto *row = new kv_sync_view(m_session, this);
        row->set_sync_device(id);
        const std::atomic<bool> *flag = sync_flags::flag_of(id);
        row->set_sync_state(flag && flag->load());
        // Counts the rows already placed, four to a line: the sixth has i = 5, so x = 1 * 248 + 33
        // = 281 and y = 1 * 190 = 190.
        const int i = m_rows.size();
        row->setGeometry((i % 4) * 248 + 33, (i / 4) * 190, 231, 181);
        // Connected after the state is set, so the initial state cannot come back through the slot
        // as a user's switch.
        connect(row, &kv_sync_view::sendSyncEvent, this, &main_sync_view::sendSyncEvent_function);
        // A child added to a parent already visible stays hidden until shown.
        row->show();
        m_rows.append(row);
    }
    update();
}

void main_sync_view::sendSyncEvent_function(int id, bool on)
{
    qDebug() << "SYNC switch: id" << id << "on" << on;
    // Sent only for switching on, and before the flag is stored: a directly connected receiver
    // still finds the old flag.
    if (on)
        emit return_SYNC_device_type(id);
    if (std::atomic<bool> *flag = sync_flags::flag_of(id))
        flag->store(on);
    sync_flags::recompute_any_on();
}
