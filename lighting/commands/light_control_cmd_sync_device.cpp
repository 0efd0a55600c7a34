/*
 * Colours and music steps that come from another device are painted into this object's own LED
 * frame here; the receiving slots send nothing themselves. The constructor registers the object as
 * the sync target of its family calls and gives the broadcast part a column map, which init_extra
 * later loads and receiveSyncRGB depends on. When a handle arrives, the base class takes it first
 * and the take-over commands follow. Music settings enter through relay_music, which hands them to
 * the object's thread, where the mode is stored and later level sets are drawn with it.
 */
#include "lighting/commands/light_control_cmd_sync_device.h"

#include "lighting/commands/gyrate_columns.h"

#include <iterator>

namespace kv::commands {

namespace {
constexpr EffectKind kStandOrder[] = {EffectKind::Pulse, EffectKind::Gyrate,  EffectKind::Spectrum,
                                      EffectKind::Rain,  EffectKind::Marquee, EffectKind::Cpu};
constexpr EffectKind kCalderStandOrder[] = {EffectKind::Pulse, EffectKind::Static,  EffectKind::Flash,
                                            EffectKind::Gyrate, EffectKind::Spectrum, EffectKind::Rain,
                                            EffectKind::Marquee, EffectKind::Cpu};
constexpr EffectKind kFlashPadOrder[] = {EffectKind::Pulse, EffectKind::Flash,   EffectKind::Gyrate, EffectKind::Spectrum,
                                         EffectKind::Rain,  EffectKind::Marquee, EffectKind::Cpu};
} // namespace

const EffectList kStandStops{kStandOrder, static_cast<int>(std::size(kStandOrder))};
const EffectList kCalderStandStops{kCalderStandOrder, static_cast<int>(std::size(kCalderStandOrder))};
const EffectList kFlashPadStops{kFlashPadOrder, static_cast<int>(std::size(kFlashPadOrder))};

std::vector<QByteArray> takeOverCommands(bool versionRead)
{
    std::vector<QByteArray> out{QByteArray("\x41\x03", 2)};
    if (versionRead)
        out.push_back(QByteArray("\x12\x22", 2));
    return out;
}

} // namespace kv::commands

light_control_cmd_sync_device::light_control_cmd_sync_device(const kv::commands::SyncDeviceDescriptor &descriptor,
                                                             kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_led_device(descriptor.command, descriptor.reader, transport, parent), m_sync(descriptor), m_display(descriptor.music)
{
    family_calls().syncTarget = this;
    broadcast().set_wave_column_map(std::make_unique<kv::commands::GyrateColumnMap>());
}

// Shut down here rather than in a base destructor, while m_display and this class's overrides
// still exist; from a base destructor, virtual calls would no longer reach them.
light_control_cmd_sync_device::~light_control_cmd_sync_device() { shutdown(); }

void light_control_cmd_sync_device::init_extra()
{
    light_control_cmd_led_device::init_extra();
    broadcast().load_wave_map();
}

void light_control_cmd_sync_device::set_usb_dev_handle(libusb_device_handle *handle)
{
    // A null handle leaves the base's handle as it is and triggers no take-over.
    if (!handle)
        return;
    // The base must have the handle before remote_control() sends the first command.
    light_control_cmd_led_device::set_usb_dev_handle(handle);
    remote_control();
}

void light_control_cmd_sync_device::remote_control()
{
    for (const QByteArray &command : m_sync.takeOver)
        send_usb_cmd(command);
}

void light_control_cmd_sync_device::receiveSyncSingleRGB(int r, int g, int b)
{
    kv::commands::SyncTargetDisplay::fill(m_frame, r, g, b);
}

void light_control_cmd_sync_device::receiveSyncRGB(QVector<int> r, QVector<int> g, QVector<int> b)
{
    broadcast().mode_wave_left(r, g, b);
}

void light_control_cmd_sync_device::setMusicMode(int mode) { m_display.setMusicMode(mode); }

bool light_control_cmd_sync_device::relay_music(const kv::effects::EffectSettings &settings)
{
    // Settings that are neither a music mode nor music levels fall through to false, which tells
    // the caller that nothing was relayed.
    if (const auto *m = std::get_if<kv::effects::MusicMode>(&settings)) {
        // The mode is copied into the closure, since the settings reference may no longer be valid
        // when the closure runs on the object's thread.
        on_own_thread([this, mode = m->mode] { setMusicMode(mode); });
        return true;
    }
    if (const auto *l = std::get_if<kv::effects::MusicLevels>(&settings)) {
        on_own_thread([this, levels = l->levels] { runMusicMode(levels); });
        return true;
    }
    return false;
}

void light_control_cmd_sync_device::runMusicMode(QVector<int> levels) { m_display.draw(m_frame, levels); }
