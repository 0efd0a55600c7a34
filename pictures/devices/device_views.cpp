#include "pictures/devices/device_views.h"

#include "pictures/devices/device_maps.h"

using namespace kv::pictures;

calder_headset_stand_view::calder_headset_stand_view(QWidget *parent) : device_picture(kCalderStandPicture, parent) {}
Calder_headset_view::Calder_headset_view(QWidget *parent) : device_picture(kCalderHeadsetPicture, parent) {}
headsetstand_view::headsetstand_view(QWidget *parent) : device_picture(kTrsStandPicture, parent) {}
keyboard_CalderDesk_view::keyboard_CalderDesk_view(QWidget *parent) : device_picture(kCalderDeskPicture, parent) {}
Keyboard_CalderMouseWireless_view::Keyboard_CalderMouseWireless_view(QWidget *parent)
    : device_picture(kWirelessMousePicture, parent)
{
}
keyboard_ZaZivevUre_view::keyboard_ZaZivevUre_view(QWidget *parent) : device_picture(kZaZivevUrePicture, parent) {}
keyboard_R540mousepad_view::keyboard_R540mousepad_view(QWidget *parent) : device_picture(kR540Picture, parent) {}
keyboard_mousepad_view::keyboard_mousepad_view(QWidget *parent) : device_picture(kTrsPadPicture, parent) {}
keyboard_moravelmousepad_view::keyboard_moravelmousepad_view(QWidget *parent)
    : device_picture(kMoravelPadPicture, parent)
{
}
