#include "app/lighting_page_adapter.h"

#include "lighting/pages/light_control_view.h"

#include <QByteArray>
#include <QDebug>

using kv::pages::light_control_view;

namespace {

// A remote operation that the page does not offer yet: logged, nothing done.
void not_available(const char *operation, std::initializer_list<int> values)
{
    QDebug line = qDebug().nospace();
    line << operation << "(";
    for (int v : values)
        line << " " << v;
    line << " ): not available yet";
}

} // namespace

lighting_page_adapter::lighting_page_adapter(light_control_view *page, QObject *parent)
    : lighting_page_port(parent), m_page(page)
{
    connect(page, &light_control_view::effect_usb_fw_version, this, &lighting_page_port::effect_usb_fw_version);
    connect(page, &light_control_view::retuen_SYNC_Close_device, this, &lighting_page_port::retuen_SYNC_Close_device);
    connect(page, &light_control_view::light_cmd_trs_key_flag, this, &lighting_page_port::light_cmd_trs_key_flag);
    connect(page, &light_control_view::light_cmd_trs_macro_array, this,
            &lighting_page_port::light_cmd_trs_macro_array);
}

lighting_page_adapter::~lighting_page_adapter()
{
    // The page stops its command objects and their threads as it goes.
    delete m_page.data();
}

light_control_view *lighting_page_adapter::page() const
{
    return m_page.data();
}

QWidget *lighting_page_adapter::widget()
{
    return m_page.data();
}

void lighting_page_adapter::usb_dev_handle(int type, libusb_device_handle *handle)
{
    if (m_page)
        m_page->usb_dev_handle(type, handle);
}

bool lighting_page_adapter::drop_usb_dev_handle(int type)
{
    // The command object has let go of the handle when this returns.
    if (m_page)
        m_page->drop_usb_dev_handle(type);
    return true;
}

void lighting_page_adapter::send_usb_cmd(int type, unsigned char *command)
{
    if (m_page && command)
        m_page->send_usb_cmd(type, QByteArray(reinterpret_cast<const char *>(command), 64));
}

void lighting_page_adapter::read_light_apply_by_device(int type, int mode)
{
    if (m_page)
        m_page->read_light_apply_by_device(type, mode != 0);
}

void lighting_page_adapter::light_control_cmd_light_device_timer_stop(int type)
{
    if (m_page)
        m_page->light_control_cmd_light_device_timer_stop(type);
}

void lighting_page_adapter::select_effect_view(int type)
{
    if (m_page)
        m_page->select_effect_view(type);
}

bool lighting_page_adapter::get_Device_Game_Mode(int type)
{
    return m_page && m_page->get_Device_Game_Mode(type);
}

void lighting_page_adapter::start_function_by_key(int type, int key, int row, int column)
{
    // The key effects that follow presses join the page with their controllers.
    qDebug() << "start_function_by_key()" << type << key << row << column;
}

void lighting_page_adapter::close_keyboard_combo()
{
    if (m_page)
        m_page->close_combo_view();
}

void lighting_page_adapter::light_control_set_sorra_keyboard_mode_flag(bool on)
{
    if (m_page)
        m_page->light_control_set_sorra_keyboard_mode_flag(on);
}

void lighting_page_adapter::light_control_set_sorra_mouse_mode_flag(bool on)
{
    if (m_page)
        m_page->light_control_set_sorra_mouse_mode_flag(on);
}

void lighting_page_adapter::set_trs_mouse_skin(bool on)
{
    if (m_page)
        m_page->set_trsmouse_skin(on ? 1 : 0);
}

void lighting_page_adapter::socke_change_mode(int type, int id)
{
    // The page logs and drops an id the type cannot run.
    if (m_page)
        m_page->socke_change_mode(type, id);
}

void lighting_page_adapter::socke_change_mode_dir(int id, int code)
{
    not_available("socke_change_mode_dir", {id, code});
}

void lighting_page_adapter::socke_effect_mode_set_function(int id, int code)
{
    not_available("socke_effect_mode_set_function", {id, code});
}

void lighting_page_adapter::socke_change_music_mode(int mode)
{
    not_available("socke_change_music_mode", {mode});
}

void lighting_page_adapter::socke_change_pattern(int index)
{
    not_available("socke_change_pattern", {index});
}

void lighting_page_adapter::socke_change_r_g_b_color(int red, int green, int blue)
{
    not_available("socke_change_r_g_b_color", {red, green, blue});
}

void lighting_page_adapter::socke_change_plus_color(int red, int green, int blue)
{
    not_available("socke_change_plus_color", {red, green, blue});
}

void lighting_page_adapter::start_function_by_soket_key(int key)
{
    not_available("start_function_by_soket_key", {key});
}

void lighting_page_adapter::SYNC_Close_device(int code)
{
    not_available("SYNC_Close_device", {code});
}

void lighting_page_adapter::SYNC_Open_device(int code)
{
    not_available("SYNC_Open_device", {code});
}
