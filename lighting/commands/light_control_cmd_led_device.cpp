/*
 * Carries raw commands and frame reports to one USB writer and runs the optional report reader in
 * a thread of its own. Commands are padded, queued to the object's thread and pushed through a
 * CommandQueue that can pause, while frames go to the writer without passing that queue. A reader
 * is made at init, started by the first handle, and joined and replaced when the device leaves.
 * Tear-down flushes waiting commands before it stops the reader.
 */
#include "lighting/commands/light_control_cmd_led_device.h"

#include "lighting/commands/command_queue.h"

#include "transport/usb_drive_read.h"
#include "transport/usb_drive_write.h"
#include "transport/usb_reader_thread.h"

light_control_cmd_led_device::light_control_cmd_led_device(const kv::commands::CommandDescriptor &descriptor,
                                                           const kv::commands::ReaderDescriptor &reader,
                                                           kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_base(descriptor, parent), m_writer(new usb_drive_write(transport, this)),
      m_commands(new kv::commands::CommandQueue(
          [this](const QByteArray &r) { frames().write_command(reinterpret_cast<const unsigned char *>(r.constData())); },
          this)),
      m_transport(transport), m_readerDesc(reader)
{
    family_calls().led = this;
    // The hand-over signal carries a libusb handle across threads, and a queued Qt connection
    // needs its argument types registered.
    kv::registerUsbMetaTypes();
}

light_control_cmd_led_device::light_control_cmd_led_device(const kv::commands::CommandDescriptor &descriptor,
                                                           kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_led_device(descriptor, kv::commands::ReaderDescriptor{}, transport, parent)
{
}

light_control_cmd_led_device::~light_control_cmd_led_device() { shutdown(); }

KeyboardReportReader *light_control_cmd_led_device::reader() const
{
    return m_readerThread ? static_cast<KeyboardReportReader *>(m_readerThread->reader()) : nullptr;
}

void light_control_cmd_led_device::init_extra() { init_read_cmd(); }

void light_control_cmd_led_device::init_read_cmd()
{
    if (!m_readerDesc.make)
        return;
    KeyboardReportReader *r = m_readerDesc.make(m_transport);
    m_readerThread = std::make_unique<UsbReaderThread>(r);
    using L = light_control_cmd_led_device;
    // Direct, so the slot runs in the reader's thread. The stop signal it emits then reaches the
    // reader at once, since sender and receiver share that thread.
    connect(r, &KeyboardReportReader::read_fw_version, this, &L::read_fw_version_function, Qt::DirectConnection);
    // Queued into the reader's thread, where it starts polling.
    connect(this, &L::emit_tocontrol_cmd_sethandle, r, &KeyboardReportReader::set_usb_handle);
    if (m_readerDesc.stopsAfterVersion)
        connect(this, &L::emit_readthread_stop, r, &KeyboardReportReader::time_thread_stop);
    // Last, so a subclass adds its connections to a reader that already has the common ones,
    // before its thread is started.
    wire_reader(r);
}

void light_control_cmd_led_device::shutdown_extra()
{
    // Commands still waiting behind a pause go out before the thread ends.
    on_own_thread_and_wait([this] { flush_commands(); });
    if (m_readerThread)
        m_readerThread->shutdown();
    m_readerThread.reset();
}

void light_control_cmd_led_device::set_usb_dev_handle(libusb_device_handle *handle)
{
    // Null does not mean departure here; release_usb_dev_handle() handles that.
    if (!handle)
        return;
    m_writer->set_usb_handle(handle);
    device_back();
    if (m_readerThread) {
        // Emitted before the thread starts: the queued call waits and is delivered once the
        // reader's event loop runs. A second handle without a release only sends the signal, as
        // the thread is already running.
        emit emit_tocontrol_cmd_sethandle(handle);
        if (!m_readerStarted)
            m_readerThread->start(QThread::InheritPriority);
        m_readerStarted = true;
    }
}

void light_control_cmd_led_device::release_usb_dev_handle()
{
    // The reader is joined first, so it no longer uses the handle when this returns.
    if (m_readerThread) {
        m_readerThread->shutdown();
        m_readerThread.reset();
        m_readerStarted = false;
        // The replacement is only made and connected here; its thread stays unstarted until the
        // next handle, which is why m_readerStarted was cleared.
        if (effects().built())
            init_read_cmd();
    }
    device_gone();
    on_own_thread_and_wait([this] { m_writer->set_usb_handle(nullptr); });
}

void light_control_cmd_led_device::read_fw_version_function(int version)
{
    emit cmd_usb_fw_version(device_type(), version);
    if (m_readerDesc.stopsAfterVersion)
        emit emit_readthread_stop();
}

void light_control_cmd_led_device::flush_commands()
{
    // Several pauses can be queued among the commands, so one end_pause() may not be enough; the
    // loop runs until no pause is active and nothing waits.
    while (m_commands->pausing() || m_commands->waiting() > 0)
        m_commands->end_pause();
}

// Yields exactly kLength bytes: of 64, a 10-byte report gets 54 zeros, a 70-byte one loses its
// last 6, and an empty one becomes all zeros.
QByteArray light_control_cmd_led_device::padded_command(const QByteArray &report)
{
    QByteArray bytes = report.left(usb_drive_write::kLength);
    bytes.append(QByteArray(usb_drive_write::kLength - bytes.size(), '\0'));
    return bytes;
}

void light_control_cmd_led_device::send_usb_cmd(const QByteArray &report)
{
    on_own_thread([this, bytes = padded_command(report)] { m_commands->push(bytes); });
}

void light_control_cmd_led_device::send_exit_report(const QByteArray &report)
{
    end_with([this, bytes = padded_command(report)] {
        // Earlier commands go out first; the exit report then skips the queue, so no pause can
        // delay it.
        flush_commands();
        frames().write_command(reinterpret_cast<const unsigned char *>(bytes.constData()));
    });
}

void light_control_cmd_led_device::send_usb_pause(int ms)
{
    on_own_thread([this, ms] { m_commands->pause(ms); });
}

// The pointer must have kLength readable bytes behind it. They are copied before this returns, so
// the caller may reuse the buffer.
void light_control_cmd_led_device::send_usb_cmd(const unsigned char *report)
{
    if (!report)
        return;
    send_usb_cmd(QByteArray(reinterpret_cast<const char *>(report), usb_drive_write::kLength));
}

int light_control_cmd_led_device::write_report(const unsigned char *report)
{
    // The writer only reads the buffer.
    return m_writer->write_cmd(const_cast<unsigned char *>(report));
}

// pauseUs must not be negative: the cast would turn -1 into 4294967295 microseconds.
int light_control_cmd_led_device::write_frame_reports(const unsigned char *reports, int count, int pauseUs)
{
    return m_writer->write_frame(reports, count, static_cast<unsigned int>(pauseUs));
}

// Only the writer's handle counts; a model without a reader is ready just the same.
bool light_control_cmd_led_device::device_ready() const { return m_writer->usb_handle() != nullptr; }
