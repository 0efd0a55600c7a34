#pragma once
// The three-zone mouse pads that only their outside pad library reaches (the
// extended pad, the large pad): no USB handle and no report; every frame tick
// hands one 9-byte colour block to the pad library. An effect start leaves a
// running frame timer alone; a start from idle binds the library to the first
// pad again.
//
// Threads: every library call runs on the object's own thread (binds on the
// frame timer's start, blocks on its ticks), so calls never overlap.
#include "lighting/commands/light_control_cmd_base.h"
#include "lighting/commands/music_display.h"

#include <memory>

class pad_library_writer;

namespace kv {
class PadLedLibrary;
}

namespace kv::commands {

struct PadLibraryDescriptor {
    CommandDescriptor command;
    // The model's writer over that library (null: the process-wide one).
    std::unique_ptr<pad_library_writer> (*makeWriter)(kv::PadLedLibrary *library);
    // The model's own raindrop controller.
    kv::effects::EffectController *(*makeRain)(QObject *owner);
    // The extended pad's music display (unused on the large pad).
    MusicDisplay music;
};

// The zones a frame hands over, in block order.
constexpr int kPadZones = 3;

// What both pads share: three zones, 40 ms frames, the frame timer stopped
// by full colours and kept by effect starts, the stop order.
CommandDescriptor padLibraryCommand(int deviceType);

// What all_timer_stop stops before the music, in this order; the marquee
// keeps running.
extern const EffectList kPadLibraryStops;

} // namespace kv::commands

class light_control_cmd_pad_library : public light_control_cmd_base {
    Q_OBJECT
public:
    ~light_control_cmd_pad_library() override;

    pad_library_writer *writer() const { return m_writer.get(); }
    // The pad arrives without a handle: a log line, nothing else.
    void set_usb_dev_handle(libusb_device_handle *handle = nullptr) override;

protected:
    light_control_cmd_pad_library(const kv::commands::PadLibraryDescriptor &descriptor, kv::PadLedLibrary *library,
                                  QObject *parent = nullptr);

    // Pads write no USB report; the library is always there to take a block.
    int write_report(const unsigned char *report) override;
    bool device_ready() const override { return true; }
    void send_frame(const kv::commands::FrameSnapshot &frame) override;
    void frame_timer_started() override;
    kv::effects::EffectController *make_model_controller(kv::commands::EffectKind kind, QObject *owner) override;
    void init_extra() override;

    const kv::commands::PadLibraryDescriptor &m_pad;

private:
    std::unique_ptr<pad_library_writer> m_writer;
};
