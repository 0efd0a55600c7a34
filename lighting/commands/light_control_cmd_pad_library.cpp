#include "lighting/commands/light_control_cmd_pad_library.h"

#include "lighting/commands/command_log.h"

#include "transport/usb_drive_write_pad.h"

#include <array>
#include <iterator>

namespace kv::commands {

namespace {
constexpr EffectKind kPadLibraryOrder[] = {EffectKind::Pulse,    EffectKind::Flash, EffectKind::Gyrate,
                                           EffectKind::Spectrum, EffectKind::Rain,  EffectKind::Cpu};
}

const EffectList kPadLibraryStops{kPadLibraryOrder, static_cast<int>(std::size(kPadLibraryOrder))};

CommandDescriptor padLibraryCommand(int deviceType)
{
    CommandDescriptor d{};
    d.deviceType = deviceType;
    d.pictureType = deviceType;
    d.frame.frameSlots = kPadZones;
    d.frame.insideExtra = {0, kPadZones - 1};
    d.framePeriodMs = 40;
    d.fullColourStopsFrameTimer = true;
    d.effectStartKeepsFrameTimer = true;
    d.allStops = kPadLibraryStops;
    return d;
}

} // namespace kv::commands

light_control_cmd_pad_library::light_control_cmd_pad_library(const kv::commands::PadLibraryDescriptor &descriptor,
                                                             kv::PadLedLibrary *library, QObject *parent)
    : light_control_cmd_base(descriptor.command, parent), m_pad(descriptor), m_writer(descriptor.makeWriter(library))
{
}

light_control_cmd_pad_library::~light_control_cmd_pad_library() { shutdown(); }

void light_control_cmd_pad_library::set_usb_dev_handle(libusb_device_handle *)
{
    qCInfo(lcCommands) << "device type" << device_type() << "arrived: its pad library finds it";
}

int light_control_cmd_pad_library::write_report(const unsigned char *) { return 0; }

void light_control_cmd_pad_library::send_frame(const kv::commands::FrameSnapshot &frame)
{
    std::array<unsigned char, pad_library_writer::kBlockLength> block{};
    const bool picture = this->picture().shown();
    kv::effects::PictureFrame colours;
    for (int zone = 0; zone < kv::commands::kPadZones && zone < frame.size(); ++zone) {
        const int r = frame.red(zone), g = frame.green(zone), b = frame.blue(zone);
        block[3 * zone] = static_cast<unsigned char>(r);
        block[3 * zone + 1] = static_cast<unsigned char>(g);
        block[3 * zone + 2] = static_cast<unsigned char>(b);
        if (picture)
            colours.leds.push_back({zone, r, g, b});
    }
    if (!colours.leds.isEmpty())
        this->picture().report(colours);
    if (frames().picture_only())
        return;
    const int result = m_writer->ledCtrl_function(block.data());
    if (result < 0)
        qCDebug(lcCommandFrames) << "device type" << device_type() << "colour block refused:" << result;
}

void light_control_cmd_pad_library::frame_timer_started()
{
    if (!m_writer->SetUseDevice_function())
        qCDebug(lcCommands) << "device type" << device_type() << "no pad activated";
}

kv::effects::EffectController *light_control_cmd_pad_library::make_model_controller(kv::commands::EffectKind kind,
                                                                                    QObject *owner)
{
    if (kind == kv::commands::EffectKind::Rain && m_pad.makeRain)
        return m_pad.makeRain(owner);
    return nullptr;
}

void light_control_cmd_pad_library::init_extra() { broadcast().load_wave_map(); }
