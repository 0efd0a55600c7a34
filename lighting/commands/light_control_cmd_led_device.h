#pragma once
// Family members that send led_frame_reports and 64-byte commands through a
// usb_drive_write (keyboards, headset stands, USB mouse pads, bungee), and the
// report reader of those that have one.
//
// Threads: the reader lives in a thread of its own; its firmware-version
// answer reaches read_fw_version_function there (direct connection), which
// only emits values.
#include "lighting/commands/light_control_cmd_base.h"

#include "platform/usb_transport.h"

#include <QByteArray>

#include <memory>

class KeyboardReportReader;
class UsbReaderThread;
class usb_drive_write;

namespace kv::commands {

class CommandQueue;

// The model's report reader.
struct ReaderDescriptor {
    // Makes the reader (no parent); null: the model has none.
    KeyboardReportReader *(*make)(kv::UsbTransport *transport) = nullptr;
    // The reader stops polling once the firmware version has arrived, until
    // the next hand-over.
    bool stopsAfterVersion = false;
};

} // namespace kv::commands

class light_control_cmd_led_device : public light_control_cmd_base {
    Q_OBJECT
public:
    // Ends the object's thread while this class still exists, so that commands
    // queued before it still reach the writer. A member with further tear-down
    // (shutdown_extra) calls shutdown() in its own destructor.
    ~light_control_cmd_led_device() override;

    usb_drive_write *writer() const { return m_writer; }
    // Null for a model without a reader or before test_init.
    KeyboardReportReader *reader() const;

    // The device's handle as opened by the USB manager: the writer and the
    // reader take it and the reader's thread starts. Null is ignored.
    void set_usb_dev_handle(libusb_device_handle *handle) override;
    // The device went away: stops the frame timer and drops the handle once
    // the writes in flight are done, so the USB manager may close it after
    // this returns; the reader is stopped and joined, a later arrival gets a
    // fresh one. GUI thread.
    void release_usb_dev_handle() override;

    // Writes one raw 64-byte command (a shorter one is padded with zeros),
    // in order with the frame reports.
    void send_usb_cmd(const QByteArray &report);
    void send_usb_cmd(const unsigned char *report);
    // The raw commands sent after this wait `ms` milliseconds on the object's
    // thread (the device's time to write its flash); frames go on meanwhile.
    void send_usb_pause(int ms);
    // The device's exit report: the frame timer and every effect stop, the
    // commands queued before it go out (their pauses cut short), then this
    // report, and it is the device's last one. GUI thread.
    void send_exit_report(const QByteArray &report);
    // The raw commands' queue (tests end its pauses).
    kv::commands::CommandQueue *command_queue() const { return m_commands; }

public slots:
    // The reader's firmware-version answer: (device type, version) to the
    // page, then, on a model whose reader stops after it, the reader's stop.
    void read_fw_version_function(int version);

signals:
    void emit_tocontrol_cmd_sethandle(libusb_device_handle *handle);
    void emit_readthread_stop();
    void cmd_usb_fw_version(int device, int version);

protected:
    // A model without a reader.
    light_control_cmd_led_device(const kv::commands::CommandDescriptor &descriptor, kv::UsbTransport *transport,
                                 QObject *parent = nullptr);
    light_control_cmd_led_device(const kv::commands::CommandDescriptor &descriptor,
                                 const kv::commands::ReaderDescriptor &reader, kv::UsbTransport *transport,
                                 QObject *parent = nullptr);

    int write_report(const unsigned char *report) override;
    // The frame's reports handed to the transport at once, which paces them.
    int write_frame_reports(const unsigned char *reports, int count, int pauseUs) override;
    bool device_ready() const override;
    void init_extra() override;
    void shutdown_extra() override;
    // Further connections of a freshly made reader (the keyboards' keys and
    // modes), GUI thread.
    virtual void wire_reader(KeyboardReportReader *reader) { (void)reader; }

private:
    void init_read_cmd();
    // Every command still waiting behind a pause goes out now; own thread.
    void flush_commands();
    static QByteArray padded_command(const QByteArray &report);

    usb_drive_write *m_writer;
    kv::commands::CommandQueue *m_commands;
    kv::UsbTransport *m_transport;
    const kv::commands::ReaderDescriptor m_readerDesc;
    std::unique_ptr<UsbReaderThread> m_readerThread;
    bool m_readerStarted = false;
};
