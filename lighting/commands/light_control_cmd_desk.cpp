/*
 * Packs painted frames into a desk's own report and writes them through a writer that the subclass
 * supplies. Colours reach the frame from the static, sync and music entries, which only paint;
 * send_frame later picks the frame up on the object's thread. The handle changes hands on that
 * same thread, so a write never meets a half-changed handle. The subclass has to call shutdown()
 * in its own destructor, because the writer hooks are pure virtual here.
 */
#include "lighting/commands/light_control_cmd_desk.h"

#include "lighting/commands/command_log.h"
#include "lighting/commands/gyrate_columns.h"

#include "lighting/effects/static/light_static_cmd.h"
#include "transport/usb_drive_write.h"

#include <algorithm>

namespace kv::commands {

DeskDescriptor deskDescriptor(int type, int frameSlots, const DeskReportFormat &report, int groupMap,
                              EffectList stops)
{
    DeskDescriptor d{};
    d.command.deviceType = type;
    d.command.pictureType = type;
    // The larger count wins so that every LED in the report has a slot: 278 sent LEDs with
    // frameSlots 200 would still give 278 slots and a painted range of 0 to 277.
    d.command.frame.frameSlots = std::max(frameSlots, report.sentLeds);
    d.command.frame.insideExtra = {0, report.sentLeds - 1};
    d.command.reportPauseUs = 1500;
    d.command.framePeriodMs = 40;
    d.command.waveMapBase = groupMap;
    d.command.waveMapFollowsLayout = false;
    d.command.allStops = stops;
    d.report = report;
    return d;
}

} // namespace kv::commands

// m_deskDesc is a reference, so the descriptor must outlive the object; a function-local static
// does.
light_control_cmd_desk::light_control_cmd_desk(const kv::commands::DeskDescriptor &descriptor, QObject *parent)
    : light_control_cmd_base(descriptor.command, parent), m_deskDesc(descriptor), m_deskReport(descriptor.report)
{
    broadcast().set_wave_column_map(std::make_unique<kv::commands::GyrateColumnMap>());
}

light_control_cmd_desk::~light_control_cmd_desk() { shutdown(); }

void light_control_cmd_desk::set_usb_dev_handle(libusb_device_handle *handle)
{
    if (!handle)
        return;
    on_own_thread([this, handle] {
        // Checked when the call runs, not when it is queued, since the frames may have been closed
        // in between.
        if (!frames().closed())
            writer_take_handle(handle);
    });
    device_back();
}

void light_control_cmd_desk::release_usb_dev_handle()
{
    device_gone();
    // A null handle greets nobody: the writer has nothing to write to.
    on_own_thread_and_wait([this] { writer_take_handle(nullptr); });
}

void light_control_cmd_desk::set_full_static_color(int r, int g, int b)
{
    set_full_color(r, g, b);
    start_timer();
}

void light_control_cmd_desk::customized_apply()
{
    // Without a static controller only the static colours are skipped; the paint request and the
    // timer start still happen.
    if (light_static_cmd *s = effects().statics())
        s->customized_apply(device_type());
    frames().ask_paint();
    start_timer();
}

int light_control_cmd_desk::write_report(const unsigned char *report) { return write_desk_report(report); }

bool light_control_cmd_desk::device_ready() const
{
    UsbWriterBase *w = desk_writer();
    return w && w->usb_handle() != nullptr;
}

void light_control_cmd_desk::send_frame(const kv::commands::FrameSnapshot &frame)
{
    // A held frame or an absent desk drops this frame whole: no picture, no write and no
    // after_report().
    if (frames_held() || !device_ready())
        return;
    const std::vector<unsigned char> &report = m_deskReport.pack(frame.rgb);
    if (picture().shown()) {
        kv::effects::PictureFrame colours;
        // The smaller count keeps the loop inside a frame that is shorter than the report.
        const int leds = std::min(m_deskDesc.report.sentLeds, frame.size());
        colours.leds.reserve(leds);
        for (int led = 0; led < leds; ++led)
            colours.leds.push_back({led, frame.red(led), frame.green(led), frame.blue(led)});
        picture().report(colours);
    }
    frames().write_and_pause(report.data());
    after_report();
}

void light_control_cmd_desk::receiveSyncRGB(QVector<int> r, QVector<int> g, QVector<int> b)
{
    broadcast().mode_wave_left(r, g, b);
}

void light_control_cmd_desk::receiveSyncSingleRGB(int r, int g, int b) { set_full_color(r, g, b); }

void light_control_cmd_desk::setMusicMode(int mode)
{
    std::lock_guard<std::mutex> lock(m_musicMutex);
    m_musicMode = mode;
    m_musicColours = kv::commands::defaultMusicColours();
}

void light_control_cmd_desk::runMusicMode(QVector<int> levels)
{
    QVector<kv::effects::LedColour> writes;
    {
        // Mode, colours and cycle index change together under this lock, as setMusicMode may run
        // in another thread. The frame is stored after the lock is released, so the two locks are
        // not nested.
        std::lock_guard<std::mutex> lock(m_musicMutex);
        writes = kv::commands::deskMusicStep(m_musicMode, levels, m_musicColours, m_musicCycle);
    }
    // An empty step leaves the last painted colours standing.
    if (!writes.isEmpty())
        m_frame.store(writes);
}

int light_control_cmd_desk::music_cycle() const
{
    std::lock_guard<std::mutex> lock(m_musicMutex);
    return m_musicCycle;
}
