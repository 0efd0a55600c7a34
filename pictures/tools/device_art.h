#pragma once
// Build tool part: draws a device picture's outline from its descriptor.
#include <QImage>

#include "pictures/devices/device_map.h"

namespace kv::pictures {

// The drawing for a picture's label, 658 x 292: the device's body, open over
// every zone so the zones' colours show. `alternate` gives the customised-
// colour variant's look.
QImage draw_device(const DevicePictureMap &map, bool alternate);

// The descriptor whose label has that object name, or null.
const DevicePictureMap *device_map_labelled(const char *label);

} // namespace kv::pictures
