/*
 * Holds the state that the parts of the program share, behind accessors that may be called from
 * several threads. Everything lives in one State owned through a shared pointer: single numbers
 * and flags are atomics, while the texts are guarded by textLock and handed out as copies.
 * Changing the shown type or setting the picture flag also notifies the watch, after the new value
 * is stored, so whoever wakes reads the new one.
 */
#include "core/session.h"

#include "core/device_catalogue.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <array>
#include <atomic>

namespace kv {

struct Session::State {
    SharedState shared;
    kv_core::ShownDeviceWatch watch;

    std::atomic<int> shownType{1};
    std::atomic<int> layout{0};
    std::atomic<int> language{0};

    mutable QMutex textLock;
    // Indexed directly by device type, so is_device_type() has to be asked before each access.
    std::array<QString, kv_catalogue::kTypeCount> profileName{};
    QString fontFamily;
    QString appDir;
    QString dataRoot;
};

Session::Session() : m_state(std::make_shared<State>()) {}

SharedState &Session::shared() const
{
    return m_state->shared;
}

// The result points at the `shared` member but counts as an owner of the whole State, so a holder
// may outlive the Session without the pointer dangling.
std::shared_ptr<SharedState> Session::shared_handle() const
{
    return std::shared_ptr<SharedState>(m_state, &m_state->shared);
}

int Session::shown_type() const
{
    return m_state->shownType.load();
}

void Session::set_shown_type(int type)
{
    // exchange() gives the former value, so setting the same type again wakes nobody.
    if (m_state->shownType.exchange(type) != type)
        m_state->watch.notify();
}

kv_core::ShownDeviceWatch &Session::shown_watch() const
{
    return m_state->watch;
}

// An unknown type gives an empty text, as does a type whose name was not set yet.
QString Session::profile_name(int type) const
{
    if (!kv_catalogue::is_device_type(type))
        return QString();
    const QMutexLocker lock(&m_state->textLock);
    return m_state->profileName[type];
}

void Session::set_profile_name(int type, const QString &name)
{
    if (!kv_catalogue::is_device_type(type)) {
        qWarning() << "set_profile_name() no such device type:" << type;
        return;
    }
    const QMutexLocker lock(&m_state->textLock);
    m_state->profileName[type] = name;
}

int Session::profile_number(int type) const
{
    return m_state->shared.profile_number(type);
}

void Session::set_profile_number(int type, int number)
{
    // The type is checked inside SharedState, whose false result leads to the warning here.
    if (!m_state->shared.set_profile_number(type, number))
        qWarning() << "set_profile_number() no such device type:" << type;
}

bool Session::skin(int which) const
{
    return m_state->shared.skin(which);
}

void Session::set_skin(int which, bool on)
{
    if (!m_state->shared.set_skin(which, on))
        qWarning() << "set_skin() no such skin:" << which;
}

int Session::layout() const
{
    return m_state->layout.load();
}

void Session::set_layout(int layout)
{
    m_state->layout = layout;
}

bool Session::picture_seen() const
{
    // Relaxed order is enough for the flag alone; a reader must not conclude from it that other
    // data written before is visible.
    return m_state->shared.pictureSeen.load(std::memory_order_relaxed);
}

void Session::set_picture_seen(bool seen)
{
    m_state->shared.pictureSeen = seen;
    // Notifies on each call, even when the flag keeps its value, unlike set_shown_type().
    m_state->watch.notify();
}

void Session::set_broadcast_link(bool on)
{
    m_state->shared.broadcastLink.store(on);
}

QString Session::font_family() const
{
    const QMutexLocker lock(&m_state->textLock);
    return m_state->fontFamily;
}

void Session::set_font_family(const QString &family)
{
    const QMutexLocker lock(&m_state->textLock);
    m_state->fontFamily = family;
}

int Session::interface_language() const
{
    return m_state->language.load();
}

void Session::set_interface_language(int language)
{
    m_state->language = language;
}

bool Session::broadcast_link() const
{
    return m_state->shared.broadcastLink.load();
}

int Session::last_key_value() const
{
    return m_state->shared.lastKeyValue.load();
}

void Session::set_last_key_value(int key)
{
    m_state->shared.lastKeyValue.store(key);
}

void Session::set_desk_limits_changed(bool upper, bool lower)
{
    // Two separate stores: a reader in between can see the new upper flag with the old lower one.
    m_state->shared.deskUpLimitChanged = upper;
    m_state->shared.deskDownLimitChanged = lower;
}

QString Session::data_root() const
{
    const QMutexLocker lock(&m_state->textLock);
    return m_state->dataRoot;
}

QString Session::app_dir() const
{
    const QMutexLocker lock(&m_state->textLock);
    return m_state->appDir;
}

void Session::set_folders(const QString &appDir, const QString &dataRoot)
{
    // Both folders change under one lock. app_dir() and data_root() each lock for themselves, so a
    // caller that needs a matching pair should not read them while the folders are being set.
    const QMutexLocker lock(&m_state->textLock);
    m_state->appDir = appDir;
    m_state->dataRoot = dataRoot;
}

} // namespace kv
