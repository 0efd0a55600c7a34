#pragma once
// The window's session: the device type whose pages are shown, each type's
// active profile (its name and its 1-based slot number), the character-edition
// skins, the keyboard layout, the font, the interface language and the
// program's two folders. The program's start makes one, the main window owns
// it and hands it to everything it makes that reads those values.
//
// A session is a handle: its copies read and write the same values; two
// sessions made apart share nothing (tests make as many as they need).
//
// Calls are made on the GUI thread. The values other threads read or write
// (the profile numbers, the skins, the picture's visibility, the broadcast
// link, the last key value, the desk's limit flags, the wireless mouse's
// presence) are the session's shared state (core/shared_state.h), which it
// hands on. The rest is safe to read from any thread as well (the numbers are
// atomic, the texts under a lock), though only the GUI thread uses them.
#include "core/shared_state.h"
#include "core/shown_device.h"

#include <QString>

#include <memory>

namespace kv {

class Session
{
public:
    // A session of its own (the program's start, tests): type 1 shown, no
    // profile names, layout US, language 0, no font and no folders yet.
    Session();

    // The values other threads reach, for the parts that hand them on.
    SharedState &shared() const;
    // Keeps the session's state alive as long as the holder needs it.
    std::shared_ptr<SharedState> shared_handle() const;

    // 99 while the lighting page switches from one device to another. A
    // change is told to the session's shown-device watch.
    int shown_type() const;
    void set_shown_type(int type);
    // Told of every change of the shown type and of the picture's visibility.
    kv_core::ShownDeviceWatch &shown_watch() const;

    QString profile_name(int type) const;
    void set_profile_name(int type, const QString &name);
    // 1-based slot number; 0 while no slot was stored for the type. The
    // numbers are atomics: the wireless mouse reads and writes them on its
    // own thread too.
    int profile_number(int type) const;
    void set_profile_number(int type, int number);

    // The character-edition skins: 1 the keyboard's, 2 the mouse's.
    bool skin(int which) const;
    void set_skin(int which, bool on);

    // 0 US, 1 UK, 2 JP, 3 KR.
    int layout() const;
    void set_layout(int layout);

    // A person can see the lighting page's device picture (the page's
    // visibility watch writes it; the ports hand it to the command objects).
    // Every write is told to the shown-device watch.
    bool picture_seen() const;
    void set_picture_seen(bool seen);
    // The lighting broadcast's link (the lighting page switches it; see
    // broadcast_link below).
    void set_broadcast_link(bool on);

    // The font family the style sheets name, and the interface language
    // number 0..8 (the keyboard pictures' key captions follow it).
    QString font_family() const;
    void set_font_family(const QString &family);
    int interface_language() const;
    void set_interface_language(int language);

    // The lighting-broadcast link is on: device choices are refused.
    bool broadcast_link() const;
    // The last key value a keyboard reported (written on the keyboards'
    // threads; read here on the GUI thread).
    int last_key_value() const;
    // A key press the lighting page handles overwrites it.
    void set_last_key_value(int key);
    // The desk control page changed the motorised desk's upper or lower
    // height limit; the desk's command object reads both on its own thread.
    void set_desk_limits_changed(bool upper, bool lower);

    // The per-user profile root, and the program's folder followed by "/";
    // both "" until set. The profile store takes its root from the program's
    // start (core/store_root.h), not from a session.
    QString data_root() const;
    QString app_dir() const;
    void set_folders(const QString &appDir, const QString &dataRoot);

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace kv
