#include "app/page_ports.h"

#include "core/singleton_profiledata.h"
#include "keys/assign/keyboard_assign_packets.h"
#include "app/page_visibility_table.h"

#include <QByteArray>
#include <QDebug>

void key_page_port::not_built(const char *call) const
{
    qDebug().noquote() << QStringLiteral("key page of type %1: not built yet, %2 not done").arg(m_type).arg(call);
}

void key_page_port::change_fw_profile(int slot)
{
    qDebug() << "change_fw_profile()" << m_type << slot;
    not_built("change_fw_profile");
}

void key_page_port::change_profile()
{
    not_built("change_profile");
}

void key_page_port::read_fw_macro_and_set_array()
{
    not_built("read_fw_macro_and_set_array");
}

void key_page_port::re_set_macro_file()
{
    not_built("re_set_macro_file");
}

void key_page_port::set_fw_all_reset(int slot)
{
    qDebug() << "set_fw_all_reset()" << m_type << slot;
    not_built("set_fw_all_reset");
}

void key_page_port::setSkinView(bool on)
{
    qDebug() << "setSkinView()" << m_type << on;
    not_built("setSkinView");
}

void key_page_port::change_language()
{
    not_built("change_language");
}

void keyboard_key_page_port::send(const QByteArray &report)
{
    QByteArray command = report;
    emit home_view_sand_cmd(reinterpret_cast<unsigned char *>(command.data()));
}

void keyboard_key_page_port::change_fw_profile(int slot)
{
    qDebug() << "change_fw_profile()" << type() << slot;
    if (slot < 0 || slot > 0xFF) {
        qWarning() << "change_fw_profile() no such profile:" << slot;
        return;
    }
    send(kv_assign::packets::select_profile(slot));
    send(kv_assign::packets::read_profile());
}

void keyboard_key_page_port::read_fw_macro_and_set_array()
{
    // Only while the page's keyboard is the one shown (the Tarsis page also
    // serves the Z7 keyboard).
    const int current = Singleton_ProfileData::getInstance()->getNowUseDeviceCount();
    const page_visibility::KeyPageRow *shown = page_visibility::key_page_chosen_for(current);
    qDebug() << "read_fw_macro_and_set_array()" << type() << current;
    if (shown && shown->owner == type())
        send(kv_assign::packets::read_slot_array());
}

void side_page_port::set_device(int type)
{
    qDebug().noquote() << QStringLiteral("%1 page: not built yet, device %2 not shown").arg(QLatin1String(m_name)).arg(type);
}
