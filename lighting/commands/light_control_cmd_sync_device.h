#pragma once
// The sync targets that send led_frame_reports (headset stands, USB mouse
// pads, bungee): the take-over commands, the sync slots the page relays from
// the sync-master keyboard, and the music display, drawn from the model's
// music table.
//
// Threads: the sync slots run in the GUI thread (the page's direct
// connections) and only paint the frame; the frame timer carries it to the
// device. Frames and levels arrive as values.
#include "lighting/commands/light_control_cmd_led_device.h"

#include <QByteArray>
#include <QVector>

#include <array>
#include <vector>

namespace kv::commands {

// One step of a music mode: its frame slots get the table colour
// `colour` once the level reaches minLevel, else black; a scaled step gets
// the colour times level / 100 at every level.
struct MusicStep {
    std::vector<int> frameSlots;
    int minLevel;
    int colour;
    bool scaled;
};

struct MusicDisplay {
    int levelIndex = 0;                       // the element of the level array read
    std::array<std::vector<MusicStep>, 3> modes; // modes 0, 1, 2; others draw nothing
};

struct SyncDeviceDescriptor {
    CommandDescriptor command;
    // Written in order after the handle arrives.
    std::vector<QByteArray> takeOver;
    MusicDisplay music;
};

// The take-over every model writes: [41 03], then [12 22] on the models whose
// reader asks the firmware version.
std::vector<QByteArray> takeOverCommands(bool versionRead);

// The six colours of the music display after setMusicMode.
constexpr int kMusicColours = 6;
using MusicColourTable = std::array<std::array<int, 3>, kMusicColours>;
MusicColourTable defaultMusicColours();

// The stands' display over `drawnSlots` slots (level element 5): mode 0 every
// slot in colour 0 scaled; mode 1 the pairs (11 - i, 12 + i) in colour i / 2
// from level 8 i + 1, a pair reaching past the drawn slots left out whole;
// mode 2 slot i in colour i / 4 from level 16 (i / 4 + 1).
MusicDisplay standMusicDisplay(int drawnSlots);

// The pads' and bungee's display over `ledCount` slots (level element 3):
// mode 0 slot i in colour i mod 6 scaled; modes 1 and 2 the two meters, step
// k lighting its slots in colour k once the level exceeds 17 k.
using MeterSteps = std::array<std::vector<int>, 6>;
MusicDisplay meterMusicDisplay(int ledCount, const MeterSteps &rising, const MeterSteps &centred);

// Paints one music frame of `mode` from the level array (an array too short
// for the display's element reads as level 0); a mode the display lacks paints
// nothing.
void paintMusicFrame(const MusicDisplay &display, int mode, const MusicColourTable &colours,
                     const QVector<int> &levels, LedFrameStore &frame);

} // namespace kv::commands

class light_control_cmd_sync_device : public light_control_cmd_led_device {
    Q_OBJECT
public:
    ~light_control_cmd_sync_device() override;

    // Gives the writer the handle and takes the device over. Null is ignored.
    void set_usb_dev_handle(libusb_device_handle *handle) override;
    void remote_control();

    int music_mode() const { return m_musicMode; }
    kv::commands::MusicColourTable music_colours() const { return m_musicColours; }

public slots:
    // One colour in every slot; sends nothing.
    void receiveSyncSingleRGB(int r, int g, int b);
    // One frame of 11 colour columns through the map of the external frame;
    // sends nothing.
    void receiveSyncRGB(QVector<int> r, QVector<int> g, QVector<int> b);
    // Stores the mode and restores the six default music colours.
    void setMusicMode(int mode);
    // Draws one music step of the stored mode; a level array too short for
    // the model's element reads as level 0. Sends nothing.
    void runMusicMode(QVector<int> levels);

protected:
    light_control_cmd_sync_device(const kv::commands::SyncDeviceDescriptor &descriptor, kv::UsbTransport *transport,
                                  QObject *parent = nullptr);

private:
    const kv::commands::SyncDeviceDescriptor &m_sync;
    int m_musicMode = 0;
    kv::commands::MusicColourTable m_musicColours{};
};
