#pragma once
// The window's session: the device type whose pages are shown, each type's
// active profile (its name and its 1-based slot number), the character-edition
// skins, the keyboard layout and the program's two folders. The main window
// owns one and hands it to its feature controllers, which read and write the
// session instead of reaching for the current-device record or the
// process-wide values themselves.
//
// Every call is made on the GUI thread. The values behind it stay where the
// readers not yet handed a session (the lighting hub, the profile store) and
// the other threads find them: the record and the process-wide values. A
// session is a handle: its copies read and write the same values.
#include <QString>

namespace kv {

class Session
{
public:
    int shown_type() const;
    void set_shown_type(int type);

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
    bool picture_seen() const;
    void set_picture_seen(bool seen);
    // The lighting broadcast's link is on: the top menu refuses device choices.
    bool broadcast_link() const;
    void set_broadcast_link(bool on);

    // The font family the style sheets name, and the interface language
    // number 0..8 (the keyboard pictures' key captions follow it).
    QString font_family() const;
    void set_font_family(const QString &family);
    void set_interface_language(int language);

    // The per-user profile root, and the program's folder followed by "/".
    QString data_root() const;
    QString app_dir() const;
    // Set once at start-up, before any thread that reads them exists.
    void set_folders(const QString &appDir, const QString &dataRoot);
};

} // namespace kv
