/*
 * Binds the library to the pad at index 0 after a scan; a null colour block never reaches it.
 */
#include "transport/usb_drive_write_pad.h"

bool pad_library_writer::SetUseDevice_function()
{
    m_library.scaningConnectedDevices();
    return m_library.activatingDevice(0) == 1;
}

int pad_library_writer::ledCtrl_function(const unsigned char *colours)
{
    if (!colours)
        return kv::AbsentPadLibrary::kNotAvailable;
    return m_library.ledCtrl(colours, kBlockLength);
}
