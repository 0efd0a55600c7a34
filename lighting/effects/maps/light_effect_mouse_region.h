// LED ranges of the mice's lighting regions 0..3 and 4 (all). Each lookup
// returns and stores its value; a region the device does not define returns
// the value stored by the previous call (the wireless mouse: 0-0). Each call
// logs in the frame category, as the effects call it per frame.
#pragma once

class light_effect_mouse_region {
public:
    int mouse_device_region_startkey(int deviceType, int region);
    int mouse_device_region_endkey(int deviceType, int region);

    int start = 0;
    int end = 0;
};
