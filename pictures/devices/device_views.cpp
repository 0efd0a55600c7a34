/*
 * Ties each device picture class to the descriptor that says which zones it has and where they
 * lie. A constructor only passes its constant, the session and the parent on to device_picture,
 * and everything after that runs in the base. The classes therefore differ in behaviour only
 * through the constant named here.
 */
#include "pictures/devices/device_views.h"

#include "pictures/devices/device_maps.h"

using namespace kv::pictures;

// The base keeps the descriptor as a reference, not a copy, so each constant has to outlive the
// pictures built on it. The session is held as a member object of the base.
calder_headset_stand_view::calder_headset_stand_view(const kv::Session &session, QWidget *parent) : device_picture(kCalderStandPicture, session, parent) {}
Calder_headset_view::Calder_headset_view(const kv::Session &session, QWidget *parent) : device_picture(kCalderHeadsetPicture, session, parent) {}
headsetstand_view::headsetstand_view(const kv::Session &session, QWidget *parent) : device_picture(kTrsStandPicture, session, parent) {}
keyboard_CalderDesk_view::keyboard_CalderDesk_view(const kv::Session &session, QWidget *parent) : device_picture(kCalderDeskPicture, session, parent) {}
Keyboard_CalderMouseWireless_view::Keyboard_CalderMouseWireless_view(const kv::Session &session, QWidget *parent)
    : device_picture(kWirelessMousePicture, session, parent)
{
}
keyboard_ZaZivevUre_view::keyboard_ZaZivevUre_view(const kv::Session &session, QWidget *parent) : device_picture(kZaZivevUrePicture, session, parent) {}
keyboard_R540mousepad_view::keyboard_R540mousepad_view(const kv::Session &session, QWidget *parent) : device_picture(kR540Picture, session, parent) {}
keyboard_mousepad_view::keyboard_mousepad_view(const kv::Session &session, QWidget *parent) : device_picture(kTrsPadPicture, session, parent) {}
keyboard_moravelmousepad_view::keyboard_moravelmousepad_view(const kv::Session &session, QWidget *parent)
    : device_picture(kMoravelPadPicture, session, parent)
{
}
