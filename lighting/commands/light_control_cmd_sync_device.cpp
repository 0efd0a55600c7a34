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

MusicColourTable defaultMusicColours()
{
    return {{{255, 0, 255}, {0, 0, 255}, {0, 255, 255}, {0, 255, 0}, {255, 255, 0}, {255, 0, 0}}};
}

MusicDisplay standMusicDisplay(int drawnSlots)
{
    MusicDisplay d;
    d.levelIndex = 5;
    for (int slot = 0; slot < drawnSlots; ++slot)
        d.modes[0].push_back({{slot}, 0, 0, true});
    for (int i = 0; i < 12; ++i) {
        if (12 + i < drawnSlots)
            d.modes[1].push_back({{11 - i, 12 + i}, 8 * i + 1, i / 2, false});
    }
    for (int slot = 0; slot < drawnSlots; ++slot)
        d.modes[2].push_back({{slot}, 16 * (slot / 4 + 1), slot / 4, false});
    return d;
}

MusicDisplay meterMusicDisplay(int ledCount, const MeterSteps &rising, const MeterSteps &centred)
{
    MusicDisplay d;
    d.levelIndex = 3;
    for (int slot = 0; slot < ledCount; ++slot)
        d.modes[0].push_back({{slot}, 0, slot % kMusicColours, true});
    for (int k = 0; k < kMusicColours; ++k) {
        d.modes[1].push_back({rising[static_cast<std::size_t>(k)], 17 * k + 1, k, false});
        d.modes[2].push_back({centred[static_cast<std::size_t>(k)], 17 * k + 1, k, false});
    }
    return d;
}

} // namespace kv::commands

light_control_cmd_sync_device::light_control_cmd_sync_device(const kv::commands::SyncDeviceDescriptor &descriptor,
                                                             kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_led_device(descriptor.command, descriptor.reader, transport, parent), m_sync(descriptor)
{
    set_wave_column_map(std::make_unique<kv::commands::GyrateColumnMap>());
}

light_control_cmd_sync_device::~light_control_cmd_sync_device() { shutdown(); }

void light_control_cmd_sync_device::init_extra()
{
    light_control_cmd_led_device::init_extra();
    load_wave_map();
}

void light_control_cmd_sync_device::set_usb_dev_handle(libusb_device_handle *handle)
{
    if (!handle)
        return;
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
    for (int slot = 0; slot < m_frame.size(); ++slot)
        m_frame.set(slot, r, g, b);
}

void light_control_cmd_sync_device::receiveSyncRGB(QVector<int> r, QVector<int> g, QVector<int> b)
{
    mode_wave_left(r, g, b);
}

void light_control_cmd_sync_device::setMusicMode(int mode)
{
    m_musicMode = mode;
    m_musicColours = kv::commands::defaultMusicColours();
}

void light_control_cmd_sync_device::runMusicMode(QVector<int> levels)
{
    const int mode = m_musicMode;
    if (mode < 0 || mode >= static_cast<int>(m_sync.music.modes.size()))
        return;
    const int index = m_sync.music.levelIndex;
    const int level = index < levels.size() ? levels[index] : 0;
    for (const kv::commands::MusicStep &step : m_sync.music.modes[mode]) {
        const auto &c = m_musicColours[static_cast<std::size_t>(step.colour)];
        int r = 0, g = 0, b = 0;
        if (step.scaled) {
            r = c[0] * level / 100;
            g = c[1] * level / 100;
            b = c[2] * level / 100;
        } else if (level >= step.minLevel) {
            r = c[0];
            g = c[1];
            b = c[2];
        }
        for (int slot : step.frameSlots) {
            if (slot >= 0)
                m_frame.set(slot, r, g, b);
        }
    }
}
