#include "core/session.h"

#include "core/process_globals.h"
#include "core/singleton_profiledata.h"

namespace kv {

namespace {
Singleton_ProfileData &record()
{
    return *Singleton_ProfileData::getInstance();
}
} // namespace

int Session::shown_type() const
{
    return record().getNowUseDeviceCount();
}

void Session::set_shown_type(int type)
{
    record().setNowUseDeviceCount(type);
}

QString Session::profile_name(int type) const
{
    return record().getProfileName(type);
}

void Session::set_profile_name(int type, const QString &name)
{
    record().setProfileName(type, name);
}

int Session::profile_number(int type) const
{
    return record().getProfileNumber(type);
}

void Session::set_profile_number(int type, int number)
{
    record().setProfileNumber(type, number);
}

bool Session::skin(int which) const
{
    return record().getSkinFlag(which) != 0;
}

void Session::set_skin(int which, bool on)
{
    record().setSkinFlag(which, on);
}

int Session::layout() const
{
    return keyboard_layout.load();
}

void Session::set_layout(int layout)
{
    keyboard_layout = layout;
}

bool Session::picture_seen() const
{
    return pictures_on_screen.load(std::memory_order_relaxed);
}

void Session::set_picture_seen(bool seen)
{
    pictures_on_screen = seen;
}

void Session::set_broadcast_link(bool on)
{
    chroma_link_flag.store(on);
}

QString Session::font_family() const
{
    return ui_font_family;
}

void Session::set_font_family(const QString &family)
{
    ui_font_family = family;
}

int Session::interface_language() const
{
    return ::interface_language.load();
}

void Session::set_interface_language(int language)
{
    ::interface_language = language;
}

bool Session::broadcast_link() const
{
    return chroma_link_flag.load();
}

int Session::last_key_value() const
{
    return key_value_global.load();
}

void Session::set_last_key_value(int key)
{
    key_value_global.store(key);
}

void Session::set_desk_limits_changed(bool upper, bool lower)
{
    desk_up_limit_changed = upper;
    desk_down_limit_changed = lower;
}

QString Session::data_root() const
{
    return ::data_root;
}

QString Session::app_dir() const
{
    return ::app_dir;
}

void Session::set_folders(const QString &appDir, const QString &dataRoot)
{
    ::app_dir = appDir;
    ::data_root = dataRoot;
}

} // namespace kv
