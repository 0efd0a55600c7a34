/*
 * Turns the window's port calls into calls on the lighting view or on the view's device services
 * object, and passes the signals of both back out as the port's own signals. The view is held
 * through a guarded pointer that each call tests first, so once the view is gone commands do
 * nothing and queries answer 0, false or null. The one exception is dropping a USB handle, which
 * still answers true. On the way through, a few values change form: raw command buffers become
 * byte arrays, ints become flags, and headset enum values become entries of two member pointer
 * tables.
 */
#include "app/lighting_page_adapter.h"

#include "lighting/pages/light_control_view.h"

#include <QByteArray>
#include <QDebug>

#include <iterator>

using kv::pages::light_control_view;

namespace {

using V = light_control_view;
using S = kv::pages::device_services;

// The page's headset operations by the window's names of them.
void (S::*const kHeadsetSwitches[])(bool) = {
    &S::HeadSet_Set_Enable_Equalizer,   &S::HeadSet_Set_Enable_Speakers_71S, &S::HeadSet_Set_Enable_Speakers_AB,
    &S::HeadSet_Set_Enable_Speakers_DB, &S::HeadSet_Set_Enable_Speakers_SV, &S::HeadSet_Set_Enable_Speakers_VC,
    &S::HeadSet_Set_Enable_Speakers_VoC,
};
// Both tables are indexed by the enum's numeric value, so their order must follow HeadsetSwitch
// and HeadsetValues in the port header exactly. For example SpeakersVCRate is 5 and entry 5 here
// is HeadSet_Set_Speakers_VC_HZ. Reordering one side alone would still compile and would call the
// wrong setter, because the entries of a table share one signature.
void (S::*const kHeadsetValues[])(const QVector<int> &) = {
    &S::HeadSet_Set_Mic,          &S::HeadSet_Set_Speakers_71S,   &S::HeadSet_Set_Speakers_AB,
    &S::HeadSet_Set_Speakers_DB,  &S::HeadSet_Set_Speakers_SV,    &S::HeadSet_Set_Speakers_VC_HZ,
    &S::HeadSet_Set_Speakers_VoC, &S::Headset_set_Equalizer,
};

} // namespace

// The page must not be null, since its services object is fetched from it right here. Each
// connection joins a signal to a signal, so an emission by the view or its services is emitted
// again by this port with the same arguments and no slot in between. Qt removes the connections
// when either end is destroyed.
lighting_page_adapter::lighting_page_adapter(light_control_view *page, const kv::Session &session, QObject *parent)
    : lighting_page_port(parent), m_page(page), m_session(session)
{
    connect(page, &light_control_view::effect_usb_fw_version, this, &lighting_page_port::effect_usb_fw_version);
    connect(page, &light_control_view::retuen_SYNC_Close_device, this, &lighting_page_port::retuen_SYNC_Close_device);
    connect(page, &light_control_view::light_cmd_trs_key_flag, this, &lighting_page_port::light_cmd_trs_key_flag);
    connect(page, &light_control_view::light_cmd_trs_macro_array, this,
            &lighting_page_port::light_cmd_trs_macro_array);
    // From here on the sender is the services object, not the view.
    connect(page->services(), &S::light_cmd_mouse_key_flag, this, &lighting_page_port::light_cmd_mouse_key_flag);
    connect(page->services(), &S::light_cmd_moravelmouse_key_flag, this, &lighting_page_port::light_cmd_moravelmouse_key_flag);
    connect(page->services(), &S::light_cmd_CalderMouseW_key_flag, this, &lighting_page_port::light_cmd_CalderMouseW_key_flag);
    connect(page->services(), &S::return_WirelessConnectedCallBackCC_light, this,
            &lighting_page_port::return_WirelessConnectedCallBackCC_light);
    connect(page->services(), &S::Read_KeyCode, this, &lighting_page_port::Read_KeyCode);
    connect(page->services(), &S::Return_BatteryValue, this, &lighting_page_port::Return_BatteryValue);
    connect(page->services(), &S::Return_GetBatteryLow, this, &lighting_page_port::Return_GetBatteryLow);
    connect(page->services(), &S::Return_GetSleepTime, this, &lighting_page_port::Return_GetSleepTime);
    connect(page->services(), &S::Get_WirraPro_ALL_Data, this, &lighting_page_port::Get_WirraPro_ALL_Data);
    connect(page->services(), &S::return_SetFirmwareUpdateCallBack_light, this,
            &lighting_page_port::return_SetFirmwareUpdateCallBack_light);
    connect(page->services(), &S::return_StartFirmwareUpdate_light, this, &lighting_page_port::return_StartFirmwareUpdate_light);
    connect(page->services(), &S::return_ProfileDPICallBack_light, this, &lighting_page_port::return_ProfileDPICallBack_light);
    connect(page->services(), &S::emitCalderDeskNowHeight, this, &lighting_page_port::emitCalderDeskNowHeight);
    connect(page->services(), &S::emitCalderDeskUpLimit, this, &lighting_page_port::emitCalderDeskUpLimit);
    connect(page->services(), &S::emitCalderDeskDownLimit, this, &lighting_page_port::emitCalderDeskDownLimit);
}

// The view and the adapter can share a parent, so either may be destroyed first. If the view went
// first, m_page already reads null and the delete does nothing; if the adapter goes first, the
// view removes itself from its parent's children while it is deleted.
lighting_page_adapter::~lighting_page_adapter()
{
    // The page stops its command objects and their threads as it goes.
    delete m_page.data();
}

// Null once the view has been destroyed, so a caller has to test the result each time instead of
// keeping it.
light_control_view *lighting_page_adapter::page() const
{
    return m_page.data();
}

QWidget *lighting_page_adapter::widget()
{
    // The conversion to QWidget needs the view's full definition, which this file includes and the
    // adapter's header does not.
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
    // Without a page the answer is true as well, so the caller is told in both cases that it may
    // close the handle.
    return true;
}

void lighting_page_adapter::send_usb_cmd(int type, unsigned char *command)
{
    // Exactly 64 bytes are read whatever the command's real length, so a shorter buffer would be
    // read past its end. The explicit size also keeps zero bytes from ending the command early.
    // The array holds its own copy, so the caller may reuse the buffer as soon as this returns, as
    // the controller does when it sends one command to several types.
    if (m_page && command)
        m_page->send_usb_cmd(type, QByteArray(reinterpret_cast<const char *>(command), 64));
}

void lighting_page_adapter::send_exit_report(int type, unsigned char *command)
{
    // The same 64-byte rule applies. The page's separate exit call is used here; the port's
    // default would send the report as an ordinary command.
    if (m_page && command)
        m_page->send_exit_report(type, QByteArray(reinterpret_cast<const char *>(command), 64));
}

void lighting_page_adapter::send_usb_pause(int type, int ms)
{
    if (m_page)
        m_page->send_usb_pause(type, ms);
}

void lighting_page_adapter::read_light_apply_by_device(int type, int mode)
{
    // The port's int becomes a flag: 0 gives false, and 1, 2 or -1 all give true.
    if (m_page)
        m_page->read_light_apply_by_device(type, mode != 0);
}

void lighting_page_adapter::reload_profile_colors()
{
    if (m_page)
        m_page->light_effect_init_load();
}

void lighting_page_adapter::reload_pattern()
{
    if (m_page)
        m_page->reload_pattern();
}

void lighting_page_adapter::reset_customized_color()
{
    if (m_page)
        m_page->reset_customized_color();
}

void lighting_page_adapter::write_default_lighting()
{
    // The page's name for this differs from the port's: writing the default lighting is its
    // reset_light_apply().
    if (m_page)
        m_page->reset_light_apply();
}

void lighting_page_adapter::change_language()
{
    if (m_page)
        m_page->change_language();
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
    // The short circuit gives false without a page, which under the port's meaning reads as a
    // keyboard in game mode.
    return m_page && m_page->get_Device_Game_Mode(type);
}

void lighting_page_adapter::start_function_by_key(int type, int key, int row, int column)
{
    if (m_page)
        m_page->start_function_by_key(type, key, row, column);
}

void lighting_page_adapter::hot_key_change_light_effect()
{
    if (m_page)
        m_page->hot_key_change_light_effect();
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
    // The page takes an int here, so the flag is spelled out as 1 or 0.
    if (m_page)
        m_page->set_trsmouse_skin(on ? 1 : 0);
}

void lighting_page_adapter::socke_change_mode(int type, int id)
{
    // The page logs and drops an id the type cannot run.
    if (m_page)
        m_page->socke_change_mode(type, id);
}

int lighting_page_adapter::frame_period_ms(int type)
{
    // Two things can be absent, the page and the type's command object; both end in 0, the port's
    // value for no known period.
    const kv::pages::light_cmd_port *cmd = m_page ? m_page->light_cmd(type) : nullptr;
    return cmd ? cmd->frame_period_ms() : 0;
}

void lighting_page_adapter::socke_change_mode_dir(int id, int code)
{
    if (m_page)
        m_page->socke_change_mode_dir(id, code);
}

void lighting_page_adapter::socke_effect_mode_set_function(int id, int code)
{
    if (m_page)
        m_page->socke_effect_mode_set_function(id, code);
}

void lighting_page_adapter::socke_change_music_mode(int mode)
{
    if (m_page)
        m_page->socke_change_music_mode(mode);
}

void lighting_page_adapter::socke_change_pattern(int index)
{
    if (m_page)
        m_page->socke_change_pattern(index);
}

void lighting_page_adapter::socke_change_r_g_b_color(int red, int green, int blue)
{
    if (m_page)
        m_page->socke_change_r_g_b_color(red, green, blue);
}

void lighting_page_adapter::socke_change_plus_color(int red, int green, int blue)
{
    if (m_page)
        m_page->socke_change_plus_color(red, green, blue);
}

void lighting_page_adapter::start_function_by_soket_key(int key)
{
    if (m_page)
        m_page->start_function_by_soket_key(key);
}

void lighting_page_adapter::SYNC_Close_device(int code)
{
    // The argument is a sync code, not a device type, and is passed on unchanged.
    if (m_page)
        m_page->SYNC_Close_device(code);
}

void lighting_page_adapter::SYNC_Open_device(int code)
{
    if (m_page)
        m_page->SYNC_Open_device(code);
}

// ------------------------------------------------------------ device services

int lighting_page_adapter::mouse_CheckMouseFirmwareUpdate()
{
    // The && binds tighter than the ?:, so the whole test is reduced to 1 or 0. With no page the
    // services are not asked and the answer is 0, which a caller cannot tell from no update being
    // needed. The three queries after this one work the same way.
    return m_page && m_page->services()->mouse_CheckMouseFirmwareUpdate() ? 1 : 0;
}

int lighting_page_adapter::mouse_moravelmouse_CheckMouseFirmwareUpdate()
{
    return m_page && m_page->services()->mouse_moravelmouse_CheckMouseFirmwareUpdate() ? 1 : 0;
}

int lighting_page_adapter::mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate()
{
    return m_page && m_page->services()->mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate() ? 1 : 0;
}

int lighting_page_adapter::mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW()
{
    return m_page && m_page->services()->mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW() ? 1 : 0;
}

int lighting_page_adapter::return_GetWirelessConnected()
{
    // The answer 0 covers both a link that is down and a page that is gone.
    return m_page && m_page->services()->return_GetWirelessConnected() ? 1 : 0;
}

void lighting_page_adapter::mouse_single_key(int button, int key)
{
    if (m_page)
        m_page->services()->mouse_SingleKey_function(button, key);
}

void lighting_page_adapter::mouse_write()
{
    if (m_page)
        m_page->services()->mouse_WriteMouse_function();
}

void lighting_page_adapter::mouse_change_profile(int profile)
{
    // As in the other device calls, the services object is fetched anew from the page on each
    // call, so no second pointer has to be kept valid.
    if (m_page)
        m_page->services()->mouse_change_profile_function(profile);
}

void lighting_page_adapter::mouse_macro(int button, int mode, const MouseKeyEvents &events, int repeat)
{
    if (m_page)
        m_page->services()->mouse_Macro_function(button, mode, events, repeat);
}

void lighting_page_adapter::mouse_reset_profile(int value)
{
    if (m_page)
        m_page->services()->mouse_reset_profile_function(value);
}

void lighting_page_adapter::mouse_performance(const QVector<int> &record)
{
    if (m_page)
        m_page->services()->mouse_performanceView_function(record);
}

void lighting_page_adapter::mouse_start_fw_update(int type)
{
    if (m_page)
        m_page->services()->mouse_start_fw_update(type);
}

void lighting_page_adapter::headset_enable(HeadsetSwitch which, bool on)
{
    const int i = static_cast<int>(which);
    // The range test drops a value cast from outside the enum: the table has seven entries, so 6
    // is the last accepted and 7 is ignored. The parentheses around the ->* expression are
    // required, because a function call binds tighter than ->*.
    if (m_page && i >= 0 && i < int(std::size(kHeadsetSwitches)))
        (m_page->services()->*kHeadsetSwitches[i])(on);
}

void lighting_page_adapter::headset_values(HeadsetValues which, const QVector<int> &values)
{
    const int i = static_cast<int>(which);
    // This table has eight entries, so 7 is still valid and means Equalizer, while in the switch
    // table Equalizer is 0. An index must therefore never be carried from one table to the other.
    if (m_page && i >= 0 && i < int(std::size(kHeadsetValues)))
        (m_page->services()->*kHeadsetValues[i])(values);
}

void lighting_page_adapter::headset_mic_rate(int code)
{
    if (m_page)
        m_page->services()->HeadSet_Set_Mic_HZ(code);
}

void lighting_page_adapter::headset_volume(int volume)
{
    // The volume goes to the setter ending in VC; the similarly named VC_HZ setter takes an array
    // and is reached through headset_values().
    if (m_page)
        m_page->services()->HeadSet_Set_Speakers_VC(volume);
}

void lighting_page_adapter::calder_headset_volume(int volume)
{
    if (m_page)
        m_page->services()->CalderHeadSet_Set_Speakers_VC(volume);
}

void lighting_page_adapter::calder_headset_enable(bool on)
{
    if (m_page)
        m_page->services()->CalderHeadSet_Set_Enable_Speakers_VC(on);
}

void lighting_page_adapter::calder_headset_format(const QVector<int> &values)
{
    if (m_page)
        m_page->services()->CalderHeadSet_Set_Speakers_VC_HZ(values);
}

void lighting_page_adapter::calder_headset_report()
{
    if (m_page)
        m_page->services()->Return_CalderV8_ALL_Data_Function();
}

void lighting_page_adapter::get_battery_value()
{
    if (m_page)
        m_page->services()->GetBatteryValue();
}

void lighting_page_adapter::set_sleep_mode(int a, int b)
{
    if (m_page)
        m_page->services()->Set_Sleep_Mode(a, b);
}

void lighting_page_adapter::desk_control(int height, int upper, int lower)
{
    // The three ints have the same type, so a swapped order would compile unnoticed: height first,
    // then the upper and the lower limit.
    if (m_page)
        m_page->services()->SetCalderDeskControlValue(height, upper, lower);
}

void lighting_page_adapter::desk_move_up()
{
    if (m_page)
        m_page->services()->setCalderDeskMoveUp();
}

void lighting_page_adapter::desk_move_down()
{
    if (m_page)
        m_page->services()->setCalderDeskMoveDown();
}

void lighting_page_adapter::desk_move_stop()
{
    if (m_page)
        m_page->services()->setCalderDeskMoveStop();
}

void lighting_page_adapter::broadcast_switch(const ConnectedTypes &connected, bool on)
{
    if (!m_page)
        return;
    if (on) {
        // The flags are handed over before the timers start, so the start already finds the
        // current set of connected devices. Only a bare pointer is passed: the length is fixed by
        // the array type at one flag per device type, and the storage is the caller's, in the
        // controller a local that ends with its function.
        m_page->set_connect_device(connected.data());
        m_page->start_all_device_timer();
    } else {
        // Switching off does not look at the connected flags.
        m_page->stop_all_device_timer();
    }
    // The state is set last in both directions, after the timers have been started or stopped.
    m_page->setRazerChromaColor(on);
}
