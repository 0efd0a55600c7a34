/*
 * Supplies the desk base with this model's settings and its USB writer, and forwards the base's
 * writer hooks to that writer. Frames, sync and music all stay in the base.
 */
#include "lighting/commands/light_control_cmd_kvrdisk.h"

#include "transport/usb_drive_write.h"

namespace kv::commands {

namespace {

// all_timer_stop's order; the music controller stops after them.
constexpr EffectKind kPremiumDeskStops[] = {EffectKind::Pulse, EffectKind::Gyrate, EffectKind::Spectrum,
                                            EffectKind::Rain,  EffectKind::Marquee, EffectKind::Cpu};

} // namespace

const DeskDescriptor &premiumDeskDescriptor()
{
    // Static because the desk base keeps a reference to it. The 278 LEDs give slots 0 to 277 and a
    // report of 4 + 278 * 3 = 838 bytes.
    static const DeskDescriptor d =
        deskDescriptor(2, kPremiumDeskReport.sentLeds, kPremiumDeskReport, 200,
                       {kPremiumDeskStops, static_cast<int>(std::size(kPremiumDeskStops))});
    return d;
}

} // namespace kv::commands

// The writer is a child of this object, so QObject deletes it after the destructors here have run.
light_control_cmd_kvrdisk::light_control_cmd_kvrdisk(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_desk(kv::commands::premiumDeskDescriptor(), parent),
      m_writer(new usb_drive_write_kvrdesk(transport, this))
{
}

// Ends the thread while the writer overrides still exist; the base destructor calls shutdown()
// again.
light_control_cmd_kvrdisk::~light_control_cmd_kvrdisk() { shutdown(); }

void light_control_cmd_kvrdisk::writer_take_handle(libusb_device_handle *handle) { m_writer->set_usb_handle(handle); }

UsbWriterBase *light_control_cmd_kvrdisk::desk_writer() const { return m_writer; }

int light_control_cmd_kvrdisk::write_desk_report(const unsigned char *report)
{
    // The writer only reads the buffer.
    return m_writer->teeeeee_cmd(const_cast<unsigned char *>(report));
}
