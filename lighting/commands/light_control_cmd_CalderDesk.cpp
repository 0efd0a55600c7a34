/*
 * Adds the motorised desk's height control to the lighting the base class handles. Height commands
 * are passed to the object's own thread, where they go out at once or wait in m_waiting while a
 * pause between a limits report and its go-to is running. Reports that are sent end with a read
 * request to the reader, whose answers come back as the current height and limits; these are
 * stored for the next move decision and signalled onward. A periodic timer asks for the same
 * values, and teardown stops these requests before the reader is destroyed.
 */
#include "lighting/commands/light_control_cmd_CalderDesk.h"

#include "lighting/commands/command_log.h"

#include "transport/usb_drive_read_CalderDesk.h"
#include "transport/usb_drive_write.h"
#include "transport/usb_reader_thread.h"

#include <QDebug>
#include <QTimer>

namespace kv::commands {

namespace {

constexpr EffectKind kCalderDeskStops[] = {EffectKind::Pulse, EffectKind::Gyrate,  EffectKind::Spectrum,
                                           EffectKind::Rain,  EffectKind::Flash,   EffectKind::Marquee,
                                           EffectKind::Cpu};

} // namespace

// The descriptor is built on the first call and shared afterwards, so the returned reference stays
// valid for the objects constructed with it.
const DeskDescriptor &calderDeskDescriptor()
{
    // The music display draws positions 0..277 of a 600-slot frame; LEDs
    // 0..29 are sent.
    static const DeskDescriptor d = deskDescriptor(19, 600, kCalderDeskReport, 1900,
                                                   {kCalderDeskStops, static_cast<int>(std::size(kCalderDeskStops))});
    return d;
}

} // namespace kv::commands

namespace desk_height = kv::commands::desk_height;

light_control_cmd_CalderDesk::light_control_cmd_CalderDesk(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_desk(kv::commands::calderDeskDescriptor(), parent), m_transport(transport),
      m_writer(new usb_drive_write_CalderDesk(transport, this)), m_updateTimer(new QTimer(this)),
      m_pauseTimer(new QTimer(this))
{
    family_calls().desk = this;
    // Children: they move with the object and fire in its thread.
    connect(m_updateTimer, &QTimer::timeout, this, &light_control_cmd_CalderDesk::UpdateTimer);
    m_pauseTimer->setSingleShot(true);
    connect(m_pauseTimer, &QTimer::timeout, this, &light_control_cmd_CalderDesk::finishCalderDeskValue);
}

// Shutdown has to run while this class's timers, queue and reader still exist; a base destructor
// would come too late for them.
light_control_cmd_CalderDesk::~light_control_cmd_CalderDesk() { shutdown(); }

// ---------------------------------------------------------------- reader

void light_control_cmd_CalderDesk::init_extra() { make_reader(); }

// Leaves the new reader thread stopped; set_usb_dev_handle starts it when a handle arrives.
void light_control_cmd_CalderDesk::make_reader()
{
    auto *r = new usb_drive_read_CalderDesk(m_transport);
    m_readerThread = std::make_unique<UsbReaderThread>(r);
    m_readerThread->thread()->setObjectName(QStringLiteral("desk reader"));
    // The answers are queued into the desk's thread.
    connect(r, &usb_drive_read_CalderDesk::emitNowHeight, this, &light_control_cmd_CalderDesk::setCalderDeskNowHeight);
    connect(r, &usb_drive_read_CalderDesk::emitUpLimit, this, &light_control_cmd_CalderDesk::setCalderDeskUpLimit);
    connect(r, &usb_drive_read_CalderDesk::emitDownLimit, this, &light_control_cmd_CalderDesk::setCalderDeskDownLimit);
    // The direct connection runs request_readback in the thread that emits, so the request does
    // not wait for the reader thread's event loop.
    connect(this, &light_control_cmd_CalderDesk::emitreadback, r, &usb_drive_read_CalderDesk::request_readback,
            Qt::DirectConnection);
    connect(this, &light_control_cmd_CalderDesk::emit_tocontrol_cmd_sethandle, r,
            &usb_drive_read_CalderDesk::set_usb_handle);
    m_readerStarted = false;
}

// The thread is shut down before its owner is destroyed, and reader() answers null from then until
// make_reader runs again.
void light_control_cmd_CalderDesk::drop_reader()
{
    if (m_readerThread)
        m_readerThread->shutdown();
    m_readerThread.reset();
    m_readerStarted = false;
}

void light_control_cmd_CalderDesk::shutdown_extra()
{
    // On the desk's thread, after what was queued: a running pause ends as the
    // blocking pause would have (the go-to and what waited go out), the timers
    // stop, and no read is asked of the reader that goes next.
    on_own_thread_and_wait([this] {
        if (m_pauseRunning)
            finishCalderDeskValue();
        m_updateTimer->stop();
        m_pauseTimer->stop();
        m_updateActive = false;
        // The null arguments cut every receiver of this signal, whereas releasing a handle cuts
        // only the current reader.
        disconnect(this, &light_control_cmd_CalderDesk::emitreadback, nullptr, nullptr);
    });
    // Dropped only after the wait above has returned, so no emission on the desk's thread can
    // still reach the reader.
    drop_reader();
}

usb_drive_read_CalderDesk *light_control_cmd_CalderDesk::reader() const
{
    // The cast holds because make_reader puts exactly this reader type into the thread.
    return m_readerThread ? static_cast<usb_drive_read_CalderDesk *>(m_readerThread->reader()) : nullptr;
}

// ---------------------------------------------------------------- the device

void light_control_cmd_CalderDesk::set_usb_dev_handle(libusb_device_handle *handle)
{
    // A null handle changes nothing; giving a handle up goes through release_usb_dev_handle.
    if (!handle)
        return;
    light_control_cmd_desk::set_usb_dev_handle(handle);
    if (m_readerThread) {
        emit emit_tocontrol_cmd_sethandle(handle);
        // A reader thread is started once, with its first handle; later handles reach it through
        // the signal alone.
        if (!m_readerStarted)
            m_readerThread->start(QThread::InheritPriority);
        m_readerStarted = true;
    }
    // Behind the writer's hello: the first read-back, then one every 500 ms.
    on_own_thread([this] {
        // Checked when the work runs, because the frames may have closed since it was posted.
        if (frames().closed())
            return;
        emit emitreadback();
        m_updateTimer->start(kReadBackPeriodMs);
        m_updateActive = true;
    });
}

void light_control_cmd_CalderDesk::release_usb_dev_handle()
{
    // Waiting here ensures that the periodic read-back is stopped and the reader disconnected
    // before the base class lets the handle go.
    on_own_thread_and_wait([this] {
        m_updateTimer->stop();
        m_updateActive = false;
        if (reader())
            disconnect(this, &light_control_cmd_CalderDesk::emitreadback, reader(), nullptr);
    });
    light_control_cmd_desk::release_usb_dev_handle();
    // A fresh reader waits for the next handle.
    if (m_readerThread) {
        drop_reader();
        if (effects().built())
            make_reader();
    }
}

UsbWriterBase *light_control_cmd_CalderDesk::desk_writer() const { return m_writer; }

void light_control_cmd_CalderDesk::writer_take_handle(libusb_device_handle *handle)
{
    m_writer->set_usb_handle(handle);
}

int light_control_cmd_CalderDesk::write_desk_report(const unsigned char *report)
{
    // The writer only reads the buffer.
    return m_writer->teeeeee_cmd(const_cast<unsigned char *>(report));
}

void light_control_cmd_CalderDesk::after_report() { emit emitreadback(); }

// ---------------------------------------------------------------- height

void light_control_cmd_CalderDesk::desk_command(std::function<void()> command)
{
    // Commands queued before a shutdown still go out (a stop above all).
    on_own_thread([this, command = std::move(command)] {
        // Runs on the desk's thread, as the pause's start and end do, so the flag and the queue
        // need no lock. During a pause every command, a stop included, joins the end of the queue
        // and keeps its order.
        if (m_pauseRunning)
            m_waiting.push_back(command);
        else
            command();
    });
}

void light_control_cmd_CalderDesk::setCalderDeskMoveUp()
{
    desk_command([this] { setCalderDeskMoveUp_cmd(); });
}

void light_control_cmd_CalderDesk::setCalderDeskMoveDown()
{
    desk_command([this] { setCalderDeskMoveDown_cmd(); });
}

void light_control_cmd_CalderDesk::setCalderDeskMoveStop()
{
    desk_command([this] { setCalderDeskMoveStop_cmd(); });
}

void light_control_cmd_CalderDesk::setCalderDeskValue(int target, int upper, int lower)
{
    desk_command([this, target, upper, lower] { setCalderDeskValue_cmd(target, upper, lower); });
}

void light_control_cmd_CalderDesk::setCalderDeskMoveUp_cmd()
{
    // One copy serves both comparisons. They are strict: with an upper limit of 1000 below
    // kTopHeight, a height of 999 sends move up and 1000 sends stop.
    const int now = m_nowHeight;
    // Also a stop while the desk has not told its limits (both 0).
    send_height_report(now < m_upLimit && now < kTopHeight ? desk_height::moveUp() : desk_height::stop());
}

void light_control_cmd_CalderDesk::setCalderDeskMoveDown_cmd()
{
    const int now = m_nowHeight;
    // Mirrors the upward check: with a lower limit of 600 above kBottomHeight, 601 sends move down
    // and 600 sends stop.
    send_height_report(m_downLimit < now && now > kBottomHeight ? desk_height::moveDown() : desk_height::stop());
}

void light_control_cmd_CalderDesk::setCalderDeskMoveStop_cmd() { send_height_report(desk_height::stop()); }

void light_control_cmd_CalderDesk::setCalderDeskValue_cmd(int target, int upper, int lower)
{
    // The given limits are stored before anything is sent, so later move commands are judged
    // against them without waiting for the desk's answer.
    m_targetHeight = target;
    m_upLimit = upper;
    m_downLimit = lower;
    // With neither limit marked as changed the go-to leaves immediately. Otherwise the limits go
    // first and the target waits in m_pendingTarget until the pause timer fires.
    if (!m_flags.read(m_flags.deskUpLimitChanged) && !m_flags.read(m_flags.deskDownLimitChanged)) {
        send_height_report(desk_height::goTo(target));
        qDebug() << "setCalderDeskValuefinish";
        return;
    }
    send_height_report(desk_height::limits(upper, lower));
    m_pendingTarget = target;
    // Set before returning to the event loop, so the next command is queued and cannot overtake
    // the pending go-to.
    m_pauseRunning = true;
    m_pauseTimer->start(kLimitsPauseMs);
}

void light_control_cmd_CalderDesk::finishCalderDeskValue()
{
    on_own_thread([this] {
        // Both the timer and a shutdown can end a pause; whichever comes second finds the flag
        // clear and sends no second go-to.
        if (!m_pauseRunning)
            return;
        m_pauseTimer->stop();
        m_pauseRunning = false;
        send_height_report(desk_height::goTo(m_pendingTarget));
        qDebug() << "setCalderDeskValuefinish";
        // What waited goes out in order, until one starts another pause.
        while (!m_pauseRunning && !m_waiting.empty()) {
            // Taken off the queue before it runs, so if it starts a pause only later commands
            // remain. With up, a value with changed limits and stop waiting, up and the limits go
            // out now, while stop waits for the next finish.
            std::function<void()> next = std::move(m_waiting.front());
            m_waiting.pop_front();
            next();
        }
    });
}

void light_control_cmd_CalderDesk::send_height_report(const QByteArray &report)
{
    // Without a ready device the report is logged and dropped, not kept for a later handle.
    if (!device_ready()) {
        qCWarning(lcCommands) << "motorised desk has no handle: height report" << Qt::hex
                              << static_cast<unsigned char>(report.at(2)) << "not written";
        return;
    }
    const int result = write_desk_report(reinterpret_cast<const unsigned char *>(report.constData()));
    if (result < 0)
        qCWarning(lcCommands) << "motorised desk: height report failed:" << result;
    // Reached after a failed write too, so the reader is asked for an answer either way.
    after_report();
}

void light_control_cmd_CalderDesk::read_back()
{
    on_own_thread([this] {
        // Read-backs due during the pause are skipped.
        if (frames().closed() || m_pauseRunning)
            return;
        // Takes the same route as a move, so the read request follows the report.
        send_height_report(desk_height::readBack());
    });
}

void light_control_cmd_CalderDesk::UpdateTimer() { read_back(); }

void light_control_cmd_CalderDesk::ResetUpdateValue() { read_back(); }

void light_control_cmd_CalderDesk::setCalderDeskNowHeight(int height)
{
    // Stored before the signal goes out, so a move triggered by a receiver is already judged
    // against the new height.
    m_nowHeight = height;
    emit emitCalderDeskNowHeight(height);
}

void light_control_cmd_CalderDesk::setCalderDeskUpLimit(int limit)
{
    // The limit reported by the desk replaces whatever setCalderDeskValue_cmd stored, and the next
    // upward move is checked against it.
    m_upLimit = limit;
    emit emitCalderDeskUpLimit(limit);
}

void light_control_cmd_CalderDesk::setCalderDeskDownLimit(int limit)
{
    m_downLimit = limit;
    emit emitCalderDeskDownLimit(limit);
}
