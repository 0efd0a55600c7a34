/*
 * Sets up the pad-library command for one pad and makes it a sync target. Colours and music steps
 * handed in from outside are painted into the base's m_frame, and sending is left to the frame
 * timer. The one static descriptor supplies the writer, the rain controller and the meters
 * m_display draws with.
 */
#include "lighting/commands/light_control_cmd_ZaZivevUre.h"

#include "lighting/commands/gyrate_columns.h"

#include "lighting/effects/rain/light_rain_cmd.h"
#include "transport/usb_drive_write_pad.h"

namespace kv::commands {

namespace {

std::unique_ptr<pad_library_writer> makeWriter(kv::PadLedLibrary *library)
{
    return std::make_unique<usb_drive_write_J7MousePad>(library);
}

kv::effects::EffectController *makeRain(QObject *owner) { return new light_rain_cmd_ZaZivevUre(owner); }

PadLibraryDescriptor makeExtendedPad()
{
    PadLibraryDescriptor d{};
    d.command = padLibraryCommand(7);
    d.command.waveMapBase = 700;
    d.command.waveMapFollowsLayout = false;
    d.makeWriter = &makeWriter;
    d.makeRain = &makeRain;
    // The first-series pad's meters on the three zones.
    d.music = meterMusicDisplay(kPadZones, mousePadRisingMeter(), mousePadCentredMeter());
    return d;
}

} // namespace

const PadLibraryDescriptor &extendedPadDescriptor()
{
    static const PadLibraryDescriptor d = makeExtendedPad();
    return d;
}

} // namespace kv::commands

light_control_cmd_ZaZivevUre::light_control_cmd_ZaZivevUre(kv::PadLedLibrary *library, QObject *parent)
    : light_control_cmd_pad_library(kv::commands::extendedPadDescriptor(), library, parent),
      m_display(kv::commands::extendedPadDescriptor().music)
{
    // Installed at construction because receiveSyncRGB() paints through this map; the broadcast
    // painter takes ownership of it.
    broadcast().set_wave_column_map(std::make_unique<kv::commands::GyrateColumnMap>());
}

void light_control_cmd_ZaZivevUre::receiveSyncSingleRGB(int r, int g, int b)
{
    kv::commands::SyncTargetDisplay::fill(m_frame, r, g, b);
}

void light_control_cmd_ZaZivevUre::receiveSyncRGB(QVector<int> r, QVector<int> g, QVector<int> b)
{
    // The columns reach the zones through the wave column map, not by slot number.
    broadcast().mode_wave_left(r, g, b);
}

void light_control_cmd_ZaZivevUre::setMusicMode(int mode) { m_display.setMusicMode(mode); }

// The mode last given to setMusicMode() decides how the levels are drawn.
void light_control_cmd_ZaZivevUre::runMusicMode(QVector<int> levels) { m_display.draw(m_frame, levels); }
