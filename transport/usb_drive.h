#pragma once
// Finds the maker's devices on the bus, opens and claims them and hands each
// opened handle over by device type (a null handle for library-driven types).
#include "platform/usb_transport.h"
#include "transport/usb_device_tables.h"

#include <QObject>

#include <memory>
#include <vector>

namespace kv {
class SharedState;
}

class USB_drive : public QObject {
    Q_OBJECT
public:
    // transport null: the process-wide one. `shared` takes the skins and the
    // wireless mouse's presence flags the scans find (written on the
    // manager's thread); null: a shared state of its own.
    explicit USB_drive(QObject *parent = nullptr, kv::UsbTransport *transport = nullptr,
                       std::shared_ptr<kv::SharedState> shared = nullptr);
    ~USB_drive() override;

    // Full scan of the bus.
    void init_lib_usb();
    // Opens the one product of a device type: the device at that place on the
    // bus, or the first one found when no place is given.
    void add_usb_init_type(int type, kv::UsbLocation at = {});
    // The device of this type has gone and the objects that used its handle have
    // dropped it: release its interface and close every handle opened for it.
    // Type 1 also closes the character-edition keyboard (11), type 6 the
    // character-edition mouse (10), as the window folds them.
    void release_usb_type(int type);

    libusb_device_handle *handle_of(int type) const;
    // Where the device last handed over as this type sits (invalid after its
    // release, or when none was).
    kv::UsbLocation driven_location(int type) const;

    // A device still on the bus that is handed over as `type` (after the
    // character editions are folded), other than the one at `gone`, and that a
    // single-type open reaches: its own type and place. Type -1 when none.
    struct PresentDevice {
        int type = -1;
        kv::UsbLocation at;
    };
    PresentDevice other_device_of(int type, kv::UsbLocation gone);

signals:
    void usb_drive_dev_handle(int type, libusb_device_handle *handle);
    void usb_drive_connect(bool connected);
    void usb_drive_fw_is_death();

private:
    bool validType(int type) const { return type >= 0 && type < usb_tables::kTypeCount; }
    // Moves the table entry of a type, if any, to the handles still in use.
    void retire(int type);
    void closeEntry(int type);
    void closeLibraryHandlesAfterScan();
    void traceClaimFailure(int error);
    void handOver(int type, kv::UsbLocation at, libusb_device_handle *handle);

    kv::UsbTransport &m_transport;
    std::shared_ptr<kv::SharedState> m_shared;
    libusb_device_handle *m_table[usb_tables::kTypeCount] = {};
    kv::UsbLocation m_driven[usb_tables::kTypeCount];
    // Handles handed over earlier and then replaced in the table: the objects
    // that got them may still use them, so they are closed at release or exit.
    std::vector<libusb_device_handle *> m_retired[usb_tables::kTypeCount];
};
