/*
 * Searches kDevices linearly; the returned pointer is into that static table.
 */
#include "services/fw_update_devices.h"

namespace fw_update_devices {

const Device *device_of(int type)
{
    for (const Device &d : kDevices)
        if (d.type == type)
            return &d;
    return nullptr;
}

} // namespace fw_update_devices
