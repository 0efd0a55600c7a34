#pragma once
// The Calder headset (device type 20): 16 LEDs lit through the headset
// library's I2C bursts. A frame is one 72-byte stream (a 7-byte header, then
// id, red, green, blue of each LED, then the sum of all bytes before it) that
// goes out as two 64-byte blocks.
#include "lighting/commands/light_control_cmd_base.h"

#include <array>
#include <memory>

class usb_drive_write_CalderHeadSet;
namespace kv {
class CalderHeadsetLibrary;
}

namespace kv::commands {

constexpr int kCalderHeadSetLeds = 16;
using CalderHeadSetBlock = std::array<unsigned char, 64>;

const CommandDescriptor &calderHeadSetDescriptor();

// The two blocks of one frame (LEDs past the frame's size read 0).
std::array<CalderHeadSetBlock, 2> calderHeadSetBlocks(const FrameSnapshot &frame);

} // namespace kv::commands

class light_control_cmd_CalderHeadSet : public light_control_cmd_base {
    Q_OBJECT
public:
    // With the absent library: nothing reaches a headset.
    light_control_cmd_CalderHeadSet();
    explicit light_control_cmd_CalderHeadSet(std::unique_ptr<kv::CalderHeadsetLibrary> library,
                                             QObject *parent = nullptr);
    // Ends the object's thread before the back-end goes.
    ~light_control_cmd_CalderHeadSet() override;

    usb_drive_write_CalderHeadSet *back_end() const { return m_backEnd.get(); }

protected:
    int write_report(const unsigned char *report) override;
    bool device_ready() const override;
    void send_frame(const kv::commands::FrameSnapshot &frame) override;
    void init_extra() override;

private:
    std::unique_ptr<usb_drive_write_CalderHeadSet> m_backEnd;
};
