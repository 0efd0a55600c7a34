#include "core/session.h"

#include "core/process_globals.h"
#include "core/singleton_profiledata.h"

#include <QDebug>

namespace kv {

namespace {
Singleton_ProfileData &record()
{
    return *Singleton_ProfileData::getInstance();
}
} // namespace

Session::Session() : m_shared(std::make_shared<SharedState>()) {}

Session::Session(std::shared_ptr<SharedState> shared)
    : m_shared(shared ? std::move(shared) : std::make_shared<SharedState>())
{
}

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
    return m_shared->profile_number(type);
}

void Session::set_profile_number(int type, int number)
{
    if (!m_shared->set_profile_number(type, number))
        qWarning() << "set_profile_number() no such device type:" << type;
}

bool Session::skin(int which) const
{
    return m_shared->skin(which);
}

void Session::set_skin(int which, bool on)
{
    if (!m_shared->set_skin(which, on))
        qWarning() << "set_skin() no such skin:" << which;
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
    return m_shared->pictureSeen.load(std::memory_order_relaxed);
}

void Session::set_picture_seen(bool seen)
{
    m_shared->pictureSeen = seen;
}

void Session::set_broadcast_link(bool on)
{
    m_shared->broadcastLink.store(on);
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
    return m_shared->broadcastLink.load();
}

int Session::last_key_value() const
{
    return m_shared->lastKeyValue.load();
}

void Session::set_last_key_value(int key)
{
    m_shared->lastKeyValue.store(key);
}

void Session::set_desk_limits_changed(bool upper, bool lower)
{
    m_shared->deskUpLimitChanged = upper;
    m_shared->deskDownLimitChanged = lower;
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
