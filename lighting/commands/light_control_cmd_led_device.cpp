#include "lighting/commands/light_control_cmd_led_device.h"

#include "lighting/commands/command_log.h"

#include "transport/usb_drive_write.h"

light_control_cmd_led_device::light_control_cmd_led_device(const kv::commands::CommandDescriptor &descriptor,
                                                           kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_base(descriptor, parent), m_writer(new usb_drive_write(transport, this))
{
}

light_control_cmd_led_device::~light_control_cmd_led_device() { shutdown(); }

void light_control_cmd_led_device::set_usb_dev_handle(libusb_device_handle *handle)
{
    if (!handle)
        return;
    m_writer->set_usb_handle(handle);
    device_back();
}

void light_control_cmd_led_device::release_usb_dev_handle()
{
    device_gone();
    on_own_thread_and_wait([this] { m_writer->set_usb_handle(nullptr); });
}

void light_control_cmd_led_device::send_usb_cmd(const QByteArray &report)
{
    QByteArray bytes = report.left(usb_drive_write::kLength);
    bytes.append(QByteArray(usb_drive_write::kLength - bytes.size(), '\0'));
    on_own_thread([this, bytes] { write_command(reinterpret_cast<const unsigned char *>(bytes.constData())); });
}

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

bool light_control_cmd_led_device::device_ready() const { return m_writer->usb_handle() != nullptr; }
