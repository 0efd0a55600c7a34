#pragma once
// The desks on the family base: a frame sent as one report of the desk's own
// format (desk_reports.h), the sync slots the page relays from the sync-master
// keyboard, and the desks' music display (desk_music.h), written once for both.
//
// Threads: the frame goes out on the object's own thread, 1.5 ms after each
// report; the sync slots run in the caller's thread (the page's direct
// connections) and only paint the frame, which the frame timer carries to the
// desk. Frames and levels arrive as values.
#include "lighting/commands/desk_music.h"
#include "lighting/commands/desk_reports.h"
#include "lighting/commands/light_control_cmd_base.h"

#include <QVector>

#include <mutex>

namespace kv::commands {

struct DeskDescriptor {
    CommandDescriptor command;
    DeskReportFormat report;
};

// A desk of that type: a frame of frameSlots (at least the sent LEDs, which
// set_full_color paints), 1.5 ms after each report, 40 ms frames, external
// frames through spiral-rainbow group map groupMap, all_timer_stop's order.
DeskDescriptor deskDescriptor(int type, int frameSlots, const DeskReportFormat &report, int groupMap,
                              EffectList stops);

} // namespace kv::commands

class UsbWriterBase;

class light_control_cmd_desk : public light_control_cmd_base {
    Q_OBJECT
public:
    ~light_control_cmd_desk() override;

    // The writer takes the handle (and greets the desk) on the object's
    // thread, before any frame; null is ignored.
    void set_usb_dev_handle(libusb_device_handle *handle) override;
    // Stops the frame timer and drops the handle once the writes in flight
    // are done. GUI thread.
    void release_usb_dev_handle() override;

    // Paints the desk and starts the frame timer; nothing goes out at once.
    void set_full_static_color(int r, int g, int b) override;
    // The static colours, sent at once, then the frame timer.
    void customized_apply() override;

    int music_cycle() const;

public slots:
    // The 11 colour columns of a sync frame through the desk's groups; sends nothing.
    void receiveSyncRGB(QVector<int> r, QVector<int> g, QVector<int> b);
    // One colour on the whole desk; sends nothing.
    void receiveSyncSingleRGB(int r, int g, int b);
    // Stores the mode and loads the six cycle colours (the cycle index stays).
    void setMusicMode(int mode);
    // One step of the stored music mode; sends nothing.
    void runMusicMode(QVector<int> levels);

protected:
    light_control_cmd_desk(const kv::commands::DeskDescriptor &descriptor, QObject *parent = nullptr);

    // The model's writer (its handle tells whether the desk is there).
    virtual UsbWriterBase *desk_writer() const = 0;
    // The writer's set_usb_handle (which sends the hello); own thread.
    virtual void writer_take_handle(libusb_device_handle *handle) = 0;
    // Writes one whole report of the desk; a negative libusb error on failure.
    virtual int write_desk_report(const unsigned char *report) = 0;
    // After every report the desk was sent; own thread.
    virtual void after_report() {}
    // While true, frames are not sent; own thread.
    virtual bool frames_held() const { return false; }

    int write_report(const unsigned char *report) final;
    bool device_ready() const final;
    void send_frame(const kv::commands::FrameSnapshot &frame) override;

private:
    const kv::commands::DeskDescriptor &m_deskDesc;
    kv::commands::DeskReport m_deskReport;  // own thread only
    mutable std::mutex m_musicMutex;
    int m_musicMode = 0;
    int m_musicCycle = 0;
    kv::commands::DeskMusicColours m_musicColours{};
};
