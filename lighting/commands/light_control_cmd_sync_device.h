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
#include "lighting/commands/music_display.h"

#include <QByteArray>
#include <QVector>

#include <vector>

namespace kv::commands {

struct SyncDeviceDescriptor {
    CommandDescriptor command;
    ReaderDescriptor reader;
    // Written in order after the handle arrives.
    std::vector<QByteArray> takeOver;
    MusicDisplay music;
};

// What all_timer_stop stops before the music, in this order: the premium
// stand's and the first-series pad's effects, the Calder stand's (its static
// fan relay too) and the bungee's and co-branded pad's.
extern const EffectList kStandStops;
extern const EffectList kCalderStandStops;
extern const EffectList kFlashPadStops;

// The take-over every model writes: [41 03], then [12 22] on the models whose
// reader asks the firmware version.
std::vector<QByteArray> takeOverCommands(bool versionRead);

} // namespace kv::commands

class light_control_cmd_sync_device : public light_control_cmd_led_device {
    Q_OBJECT
public:
    ~light_control_cmd_sync_device() override;

    // Gives the writer the handle and takes the device over. Null is ignored.
    void set_usb_dev_handle(libusb_device_handle *handle) override;
    void remote_control();

    int music_mode() const { return m_display.mode(); }
    kv::commands::MusicColourTable music_colours() const { return m_display.colours(); }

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
    // Also loads the map of the external frame.
    void init_extra() override;
    // The sync master's music mode and steps, on the object's thread.
    bool relay_music(const kv::effects::EffectSettings &settings) override;

    light_control_cmd_sync_device(const kv::commands::SyncDeviceDescriptor &descriptor, kv::UsbTransport *transport,
                                  QObject *parent = nullptr);

private:
    const kv::commands::SyncDeviceDescriptor &m_sync;
    kv::commands::SyncTargetDisplay m_display;
};
