// Main window: device commands of the key pages relayed to the lighting page,
// and the devices' key presses relayed back.
#include "app/quelmar.h"

#include "core/process_globals.h"

#include "app/lighting_page_port.h"
#include "keys/assign/keyboard_assign_page.h"
#include "core/singleton_profiledata.h"
#include "core/type_set.h"

#include <QByteArray>
#include <QDebug>

// Common path for the commands relayed below: the caller supplies the trace label and the device
// type. A missing lighting page or a null command ends in the trace line alone, with nothing sent
// and no result returned to the caller. A non-null command must have at least five readable bytes,
// since the trace reads that many even when there is no lighting page.
void Quelmar::forward(const char *name, int type, unsigned char *command)
{
    // The length drops to 0 for a null command, so the trace prints an empty byte list instead of
    // reading through the pointer.
    qDebug().noquote() << name
                       << QByteArray(reinterpret_cast<const char *>(command), command ? 5 : 0).toHex(' ');
    if (m_light && command)
        m_light->send_usb_cmd(type, command);
}

// The type number is fixed here, so the command goes to type 1 whichever device is currently in
// use; connect_sand_cmd_function_switchType() is the one that follows the device in use.
void Quelmar::connect_sand_cmd_function_trs(unsigned char *command)
{
    forward("connect_sand_cmd_function_trs()", 1, command);
}

void Quelmar::connect_sand_cmd_function_trsgt(unsigned char *command)
{
    forward("connect_sand_cmd_function_trsgt()", 5, command);
}

void Quelmar::connect_sand_cmd_function_CalderKeyboard(unsigned char *command)
{
    forward("connect_sand_cmd_function_CalderKeyboard()", 12, command);
}

void Quelmar::connect_sand_cmd_function_trsmouse(unsigned char *command)
{
    forward("connect_sand_cmd_function_trsmouse()", 6, command);
}

void Quelmar::connect_sand_cmd_function_CalderMouse(unsigned char *command)
{
    forward("connect_sand_cmd_function_CalderMouse()", 13, command);
}

void Quelmar::connect_sand_cmd_function_headset(unsigned char *command)
{
    forward("connect_sand_cmd_function_headset()", 3, command);
}

void Quelmar::connect_sand_cmd_function_mousepad(unsigned char *command)
{
    forward("connect_sand_cmd_function_mousepad()", 4, command);
}

namespace {

// The types a command for "every device" reaches, in type order: their model
// rows say so.
constexpr kv_catalogue::TypeSet kFanOut =
    kv_catalogue::TypeSet::where([](const kv_catalogue::ModelRow &row) { return row.has(kv_catalogue::ModelFlag::EveryDevice); });

} // namespace

// Hands the same command pointer to forward() for each connected type of kFanOut, in type order. A
// null command still leaves one trace line per connected type.
void Quelmar::connect_sand_cmd_function_all(unsigned char *command)
{
    qDebug() << "connect_sand_cmd_function_all()";
    for (int type : kFanOut)
        if (connected[type])
            forward(kv_catalogue::kDevices[std::size_t(type)].name, type, command);
}

// Uses send_exit_report() rather than send_usb_cmd(), so it bypasses forward() and has to check
// the lighting page and the command itself.
void Quelmar::send_exit_report_all(unsigned char *command)
{
    qDebug() << "send_exit_report_all()";
    if (!m_light || !command)
        return;
    for (int type : kFanOut)
        if (connected[type])
            m_light->send_exit_report(type, command);
}

// The target is looked up at the moment of the call. A type outside kFanOut is dropped before it
// can index kDevices; unlike the fan-out above, connected is not consulted here.
void Quelmar::connect_sand_cmd_function_switchType(unsigned char *command)
{
    const int type = Singleton_ProfileData::getInstance()->getNowUseDeviceCount();
    qDebug() << "connect_sand_cmd_function_switchType()" << type;
    if (kFanOut.has(type))
        forward(kv_catalogue::kDevices[std::size_t(type)].name, type, command);
}

void Quelmar::light_cmd_trs_key_flag_function(int type, int key)
{
    connect_key_start_function(type, key);
}

namespace {
// The key value of the keyboards' effect hot key.
constexpr int kHotKeyValue = 106;
} // namespace

// Runs what a reported key stands for: the effect hot key, then the lighting page's own function,
// then the key page's launch. The hot key is recognised by key_value_global, not by the key
// argument, and its branch does not return, so the later steps still run for that press.
void Quelmar::connect_key_start_function(int type, int key)
{
    qDebug() << "connect_key_start_function()" << type << key;
    // The key number holds the row times 16 plus the column: 37 gives row 2, column 5.
    const int row = key / 16;
    const int column = key % 16;
    // The game mode is asked of the lighting page, so without it the key page's launches cannot
    // run either.
    if (!m_light)
        return;
    // The effect hot key comes first.
    if (key_value_global.load() == kHotKeyValue)
        m_light->hot_key_change_light_effect();
    m_light->start_function_by_key(type, key, row, column);
    // The key pages' launch assignments run only outside game mode.
    if (m_light->get_Device_Game_Mode(type))
        if (keyboard_assign_page *page = keyboard_assign_page_of(type))
            page->home_start_function_by_key(type, row, column);
}

// Needs no lighting page. A report from a type without a keyboard page is dropped, because
// keyboard_assign_page_of() returns null for it.
void Quelmar::light_cmd_trs_macro_array_function(int type, const QByteArray &report)
{
    qDebug() << "light_cmd_trs_macro_array_function()" << type;
    if (keyboard_assign_page *page = keyboard_assign_page_of(type))
        page->home_macro_array_cmd_read_function(report);
}

// This and the mouse slots below pass no device type, so the call itself does not tell the
// lighting page which mouse page asked.
void Quelmar::connect_mouse_home_view_SingleKey_function(int button, int code)
{
    qDebug() << "connect_mouse_home_view_SingleKey_function()" << button << code;
    if (m_light)
        m_light->mouse_single_key(button, code);
}

void Quelmar::connect_mouse_home_view_WriteMouse_function()
{
    qDebug() << "connect_mouse_home_view_WriteMouse_function()";
    if (m_light)
        m_light->mouse_write();
}

void Quelmar::connect_mouse_home_view_mouse_change_profile_function(int profile)
{
    qDebug() << "connect_mouse_home_view_mouse_change_profile_function()" << profile;
    if (m_light)
        m_light->mouse_change_profile(profile);
}

// The trace shows only the number of events, not the events themselves.
void Quelmar::connect_mouse_home_view_mouse_macro_function(int button, int mode, const MouseKeyEvents &events,
                                                           int repeat)
{
    qDebug() << "connect_mouse_home_view_mouse_macro_function()" << button << mode << events.size() << repeat;
    if (m_light)
        m_light->mouse_macro(button, mode, events, repeat);
}

void Quelmar::connect_mouse_home_view_mouse_reset_function(int profile)
{
    qDebug() << "connect_mouse_home_view_mouse_reset_function()" << profile;
    if (m_light)
        m_light->mouse_reset_profile(profile);
}
