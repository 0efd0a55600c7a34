#pragma once
// What the main window is built with. The program leaves everything at its
// default; tests put fakes in.
#include "core/session.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QHostAddress;
class QObject;
class QWidget;
class key_page_port;
class lighting_page_port;
class side_page_port;
class wirra_driver_check;
class sync_page_port;

namespace kv {
class PackageList;
class ProgramStarter;
class UsbTransport;
}
namespace kv_assign {
class UrlOpener;
}

// The pages the window switches to that join it through a port.
enum class side_page : int { Speaker, Microphone, Equaliser, Firmware };

struct quelmar_services {
    // The session the window owns and hands its parts: made here, at the
    // program's start (a test may set values in it first).
    kv::Session session;
    // The USB transport of the USB manager (null: the process-wide one).
    kv::UsbTransport *usb = nullptr;
    // Source of the device-interface notices: an object with the signals
    // deviceInterfaceArrived(QString) and deviceInterfaceRemoved(QString).
    // Null: the libusb hot-plug layer, started by the window.
    QObject *hotplug = nullptr;
    // Makes the lighting control page with the window as parent, for the
    // window's session (null: the program's own page, when it is part of the
    // build).
    std::function<lighting_page_port *(QWidget *parent, const kv::Session &session)> lighting_page;
    // Writes one start-up trace value (null: z7_log.ini of the profile store).
    std::function<void(const QString &key, const QString &value)> trace;
    // The program's folder with its resources ("": the folder of the program file).
    QString app_dir;
    // The log file takes the start-up's messages.
    bool install_log_handler = true;
    // A new installation's files are laid down once the devices are opened
    // and lit, on a thread of their own, and read from memory until then
    // (false: all of them before anything reads a profile).
    bool defaults_after_start = false;
    // Wait after a device interface arrived before it is opened.
    int arrival_wait_ms = 2000;
    // How long the start-up check waits for a device's firmware version before
    // it counts the device as having no update to offer.
    int firmware_report_wait_ms = 3000;
    // The phone-app server's port (0: any free one) and the other RGB
    // program's port that the link connects to.
    quint16 app_port = 5499;
    quint16 link_port = 5489;
    // The voice assistant's MQTT broker port.
    quint16 mqtt_port = 1883;
    // Makes the sync page's port with the window as parent (null: one that
    // only logs until the sync page is built).
    std::function<sync_page_port *(QObject *parent)> sync_page;
    // The local addresses the address label chooses from (null: the
    // computer's own).
    std::function<QList<QHostAddress>()> local_addresses;
    // Makes the port of the key-assignment page of a type (1, 5, 12, 6, 13,
    // 14) with the window as parent (null, or a null result: the port of the
    // window's own page).
    std::function<key_page_port *(int type, QWidget *parent)> key_page;
    // The same for the speaker, microphone, equaliser and firmware pages.
    std::function<side_page_port *(side_page page, QWidget *parent)> side_page_maker;
    // Makes the WirraPro headset's driver check (null: the update service's).
    std::function<wirra_driver_check *(QObject *parent)> driver_check;
    // The system's package list (null: none, as on Linux).
    std::shared_ptr<const kv::PackageList> packages;
    // How the keyboards' launch keys start programs and open pages (null: the
    // program's own starter and the desktop's handler).
    kv::ProgramStarter *program_starter = nullptr;
    kv_assign::UrlOpener *url_opener = nullptr;
};
