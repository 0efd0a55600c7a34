/*
 * Passes scan, open and release requests straight to the USB manager and re-emits its three
 * signals as its own, so users connect to this object alone. Handles go through unchanged,
 * including the null one that library-driven types get.
 */
#include "transport/sand_cmd.h"

#include "transport/usb_drive.h"

#include <QDebug>

// The manager is a child of this object: Qt deletes it with its parent, and it follows the parent
// to another thread. The connections are made here, before a scan can report anything.
sand_cmd::sand_cmd(QObject *parent, kv::UsbTransport *transport, std::shared_ptr<kv::SharedState> shared)
    : QObject(parent), m_drive(new USB_drive(this, transport, std::move(shared)))
{
    connect(m_drive, &USB_drive::usb_drive_dev_handle, this, &sand_cmd::return_dev_handle);
    connect(m_drive, &USB_drive::usb_drive_connect, this, &sand_cmd::usb_drive_connect_function);
    connect(m_drive, &USB_drive::usb_drive_fw_is_death, this, &sand_cmd::usb_drive_fw_is_death_function);
}

sand_cmd::~sand_cmd() = default;

void sand_cmd::set_usb_init()
{
    qDebug() << "sand_cmd set_usb_init()";
    m_drive->init_lib_usb();
}

void sand_cmd::add_usb_init_type(int type, kv::UsbLocation at)
{
    m_drive->add_usb_init_type(type, at);
}

void sand_cmd::release_usb_type(int type)
{
    m_drive->release_usb_type(type);
}

void sand_cmd::return_dev_handle(int type, libusb_device_handle *handle)
{
    qDebug() << "return_dev_handle()";
    emit return_usb_dev_handle(type, handle);
}

void sand_cmd::usb_drive_connect_function(bool connected)
{
    emit return_usb_drive_connect(connected);
}

void sand_cmd::usb_drive_fw_is_death_function()
{
    qDebug() << "usb_drive_fw_is_death_function()";
    emit return_usb_drive_fw_is_death();
}
