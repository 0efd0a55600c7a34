#include "lighting/commands/light_control_cmd_sync_device.h"

#include "lighting/commands/gyrate_columns.h"

namespace kv::commands {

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

void paintMusicFrame(const MusicDisplay &display, int mode, const MusicColourTable &colours,
                     const QVector<int> &levels, LedFrameStore &frame)
{
    if (mode < 0 || mode >= static_cast<int>(display.modes.size()))
        return;
    const int index = display.levelIndex;
    const int level = index >= 0 && index < levels.size() ? levels[index] : 0;
    for (const MusicStep &step : display.modes[static_cast<std::size_t>(mode)]) {
        const auto &c = colours[static_cast<std::size_t>(step.colour)];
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
                frame.set(slot, r, g, b);
        }
    }
}

} // namespace kv::commands

light_control_cmd_sync_device::light_control_cmd_sync_device(const kv::commands::SyncDeviceDescriptor &descriptor,
                                                             kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_led_device(descriptor.command, transport, parent), m_sync(descriptor)
{
    set_wave_column_map(std::make_unique<kv::commands::GyrateColumnMap>());
}

light_control_cmd_sync_device::~light_control_cmd_sync_device() { shutdown(); }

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
    kv::commands::paintMusicFrame(m_sync.music, m_musicMode, m_musicColours, levels, m_frame);
}
