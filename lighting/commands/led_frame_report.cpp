/*
 * Fills the whole-device form in a fresh zeroed buffer, leaving any packer's pending entries
 * untouched.
 */
#include "lighting/commands/led_frame_report.h"

led_frame_report::Bytes led_frame_report::wholeDevice(int r, int g, int b)
{
    Bytes out{};
    out[0] = 0xC0;
    out[1] = 0x00;
    out[4] = static_cast<unsigned char>(r);
    out[5] = static_cast<unsigned char>(g);
    out[6] = static_cast<unsigned char>(b);
    return out;
}
