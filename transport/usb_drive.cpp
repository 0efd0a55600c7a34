/*
 * Walks the bus list, opens one device per known type, claims its interface and emits the handle
 * under that type. A full scan first retires the handles in the table, then notes which identities
 * are present, then opens; a single-type open retires the old handle only once it has a new one. A
 * handle sits in m_table while current and in m_retired once replaced, because its receivers may
 * still use it. release_usb_type and the destructor close both kinds, so receivers must have
 * dropped a handle before either runs.
 */
#include "transport/usb_drive.h"

#include "core/device_catalogue.h"
#include "core/device_models.h"
#include "core/shared_state.h"
#include "transport/usb_process_state.h"

#include "core/device_traits.h"

#include <QDebug>

#include <cstdio>

using namespace usb_tables;

namespace {

kv::UsbLocation locationOf(const kv::UsbDeviceEntry &device)
{
    return kv::UsbLocation{device.busNumber, device.address};
}

// The place of the first device of the maker with this product id.
kv::UsbLocation firstLocationOf(const std::vector<kv::UsbDeviceEntry> &devices, uint16_t productId)
{
    for (const kv::UsbDeviceEntry &device : devices)
        if (device.descriptorOk && device.vendorId == kVendorId && device.productId == productId)
            return locationOf(device);
    // The default location is the invalid one, which the caller passes on to openDevice when no
    // device matches.
    return {};
}

} // namespace

// The transport is held by reference and not owned. It must outlive this object, because the
// destructor still closes handles through it.
USB_drive::USB_drive(QObject *parent, kv::UsbTransport *transport, std::shared_ptr<kv::SharedState> shared)
    : QObject(parent), m_transport(transport ? *transport : kv::usbTransport()),
      m_shared(shared ? std::move(shared) : std::make_shared<kv::SharedState>())
{
    kv::registerUsbMetaTypes();
}

USB_drive::~USB_drive()
{
    // Both the current and the retired handles are closed, since a type that was scanned several
    // times can have left several handles behind.
    for (int type = 0; type < kTypeCount; ++type) {
        closeEntry(type);
        for (libusb_device_handle *handle : m_retired[type])
            m_transport.closeDevice(handle);
        m_retired[type].clear();
    }
}

libusb_device_handle *USB_drive::handle_of(int type) const
{
    return validType(type) ? m_table[type] : nullptr;
}

kv::UsbLocation USB_drive::driven_location(int type) const
{
    return validType(type) ? m_driven[type] : kv::UsbLocation{};
}

USB_drive::PresentDevice USB_drive::other_device_of(int type, kv::UsbLocation gone)
{
    std::vector<kv::UsbDeviceEntry> devices;
    if (m_transport.deviceList(devices) < 0)
        return {};
    for (const kv::UsbDeviceEntry &device : devices) {
        // The device at `gone` is skipped explicitly, as the bus list may still show it.
        if (!device.descriptorOk || device.vendorId != kVendorId || locationOf(device) == gone)
            continue;
        const int own = scanTypeOf(device.productId);
        // The type is compared after folding but returned unfolded, so the caller can pass it to
        // add_usb_init_type: asked for type 1, this can answer 11. A type may have several scanned
        // product ids but one that a single-type open looks for, so a device with another id is
        // refused here.
        if (own >= 0 && kv_catalogue::fold_device_type(own) == type && openPidOf(own) == device.productId)
            return PresentDevice{own, locationOf(device)};
    }
    return {};
}

void USB_drive::handOver(int type, kv::UsbLocation at, libusb_device_handle *handle)
{
    // The place is stored before the signal goes out, so a directly connected slot that asks
    // driven_location gets the new one.
    m_driven[type] = at;
    emit usb_drive_dev_handle(type, handle);
}

// Leaves the entry null, which is what lets a scan open the type again, as the scan passes over
// filled entries.
void USB_drive::retire(int type)
{
    if (m_table[type])
        m_retired[type].push_back(m_table[type]);
    m_table[type] = nullptr;
}

// Closes at once, so it is only for a handle that was never handed out or that its users have
// dropped. An empty entry is left alone, which makes a second call harmless.
void USB_drive::closeEntry(int type)
{
    if (m_table[type])
        m_transport.closeDevice(m_table[type]);
    m_table[type] = nullptr;
}

void USB_drive::release_usb_type(int type)
{
    if (!validType(type))
        return;
    // A model with a character edition releases the edition's handles too.
    std::vector<int> types{type};
    const kv_catalogue::DeviceTraits *traits = kv_catalogue::device_traits(type);
    if (traits && traits->skin != kv_catalogue::Skin::None) {
        for (const kv_catalogue::DeviceEntry &d : kv_catalogue::kDevices) {
            // The type itself is already in the list; without the first test it could be added
            // twice.
            if (d.type != type && d.folds_to == type)
                types.push_back(d.type);
        }
    }
    for (int t : types) {
        qInfo().noquote() << "USB_drive release_usb_type()" << t;
        closeEntry(t);
        m_driven[t] = {};
        for (libusb_device_handle *handle : m_retired[t])
            m_transport.closeDevice(handle);
        // Clearing the list after the closes keeps a second release, or the destructor, from
        // closing the same handles again.
        m_retired[t].clear();
    }
}

void USB_drive::traceClaimFailure(int error)
{
    usb_state::write_trace(QStringLiteral("libusb_claim_interface_x"),
                           QStringLiteral("libusb_claim_interface_xxxx") + kv::usbErrorName(error));
}

void USB_drive::closeLibraryHandlesAfterScan()
{
    // Nothing drives a library-driven device through these handles; the scan only
    // needed them to see a second product id of the same type.
    for (int type = 0; type < kTypeCount; ++type)
        if (isLibraryDriven(type))
            closeEntry(type);
}

void USB_drive::init_lib_usb()
{
    qDebug() << "init_lib_usb()";
    // The old handles are set aside, not closed, because objects from the previous scan may be
    // reading through them.
    for (int type = 0; type < kTypeCount; ++type)
        retire(type);

    const int initResult = m_transport.init();
    // A failed init is only logged; the result of the device list decides whether the scan goes
    // on.
    if (initResult < 0)
        qWarning() << "Init Error " << initResult;
    m_transport.setDebugLevel(3);

    std::vector<kv::UsbDeviceEntry> devices;
    const int listResult = m_transport.deviceList(devices);
    if (listResult < 0) {
        qWarning() << "libusb_get_device_list Error " << listResult;
        emit usb_drive_connect(true);
        return;
    }

    // First pass: note which identities are present before anything is opened.
    for (const kv::UsbDeviceEntry &device : devices) {
        if (!device.descriptorOk || device.vendorId != kVendorId)
            continue;
        // The list can show the receiver ahead of the cable, so the cable flag has to be known
        // before the second pass decides about the receiver.
        switch (device.productId) {
        case kCharacterMousePid: m_shared->set_skin(2, true); break;
        case kCharacterKeyboardPid: m_shared->set_skin(1, true); break;
        case kCablePid: m_shared->wirelessCable = true; break;
        case kReceiverPid: m_shared->wirelessReceiver = true; break;
        default: break;
        }
    }

    for (const kv::UsbDeviceEntry &device : devices) {
        if (!device.descriptorOk) {
            std::fputs("Failed libusb_get_device_descriptor\n", stdout);
            std::fflush(stdout);
            continue;
        }
        qDebug() << "woooo keyboard " << device.vendorId << device.productId;
        if (device.vendorId != kVendorId)
            continue;
        // This ends the whole scan: devices later in the list are not opened and the closing
        // usb_drive_connect(true) is not sent, while devices handed over earlier stay open. The
        // library-driven handles are closed here because the end of the function is not reached.
        if (device.productId == kBrokenFirmwarePid) {
            qWarning() << "woooo keyboard fw is death";
            closeLibraryHandlesAfterScan();
            emit usb_drive_fw_is_death();
            return;
        }
        qDebug() << "woooo device = " << device.productId;
        const int type = scanTypeOf(device.productId);
        if (type < 0)
            continue;
        if (device.productId == kReceiverPid) {
            // The cable identity of the wireless mouse wins over its receiver.
            if (m_shared->wirelessCable.load())
                continue;
            m_shared->wirelessReceiver = true;
        }
        // All entries were emptied at the start, so a filled one means this scan already opened a
        // device of the type. The first in the list wins.
        if (m_table[type])
            continue;

        m_table[type] = m_transport.openDevice(kVendorId, device.productId, locationOf(device));
        // The entry stays null after a failed open, so a later device of the same type still gets
        // its try.
        if (!m_table[type]) {
            qWarning() << "Cannot open device";
            usb_state::write_trace(QStringLiteral("log_init_lib_usb"), QStringLiteral("log_init_lib_usb_not_found"));
            emit usb_drive_connect(false);
            continue;
        }
        usb_state::write_trace(QStringLiteral("log_init_lib_usb"), QStringLiteral("log_init_lib_usb_ok_found"));

        // The entry keeps the open handle although null is handed over. It makes the test above
        // skip a second product of the type, and it is closed when the scan ends.
        if (isLibraryDriven(type)) {
            handOver(type, locationOf(device), nullptr);
            continue;
        }
        const int claim = m_transport.claimInterface(m_table[type], interfaceOf(type));
        if (claim < 0) {
            qWarning() << "Cannot Claim Interface";
            // Nobody has received this handle yet, so it can be closed at once, and the emptied
            // entry leaves the type free for a later device.
            closeEntry(type);
            traceClaimFailure(claim);
            emit usb_drive_connect(false);
            continue;
        }
        qDebug() << "Claimed Interface " << type;
        // A model whose row says so is announced at once, before the scan ends.
        if (kv_catalogue::model_row(type)->has(kv_catalogue::ModelFlag::ClaimAnnounced))
            emit usb_drive_connect(true);
        // Handed over only after the claim, so a receiver never gets a handle whose interface
        // could not be claimed.
        handOver(type, locationOf(device), m_table[type]);
    }
    closeLibraryHandlesAfterScan();
    // Marks the end of the scan; it is sent even when single devices failed and reported false on
    // the way.
    emit usb_drive_connect(true);
}

void USB_drive::add_usb_init_type(int type, kv::UsbLocation at)
{
    // Taken before the type is folded below, since the folded type would give its own product id
    // and not the cable's. An out-of-range type such as 25 yields product id 25.
    const uint16_t productId = openPidOf(type);
    if (kv_catalogue::is_receiver_model(type))
        m_shared->wirelessReceiver = true;
    if (kv_catalogue::is_cable_model(type)) {
        m_shared->wirelessCable = true;
        // From here on the cable model uses the table entry of the type it folds to.
        type = kv_catalogue::fold_device_type(type);
    }

    const int initResult = m_transport.init();
    if (initResult < 0)
        qWarning() << "Init Error " << initResult;
    m_transport.setDebugLevel(3);
    std::vector<kv::UsbDeviceEntry> devices;
    if (m_transport.deviceList(devices) < 0) {
        qWarning() << "libusb_get_device_list Error ";
        return;
    }

    if (!at.isValid())
        at = firstLocationOf(devices, productId);
    libusb_device_handle *handle = m_transport.openDevice(kVendorId, productId, at);
    if (!handle) {
        qWarning() << "Cannot open device";
        usb_state::write_trace(QStringLiteral("log_init_lib_usb"), QStringLiteral("log_init_lib_usb_not_found"));
        emit usb_drive_connect(false);
        return;
    }
    if (!validType(type)) {
        // No device of the system has such a product id; never keep its handle.
        m_transport.closeDevice(handle);
        return;
    }
    // Done only after a successful open, so when the open fails the previous handle stays current.
    retire(type);
    m_table[type] = handle;
    qDebug() << "add_usb_init_type()" << type;

    if (isLibraryDriven(type)) {
        // Null goes out, never the real handle, so closing the entry right after cannot pull it
        // from under a receiver. No further product follows here, so nothing needs the entry kept
        // filled.
        handOver(type, at, nullptr);
        qWarning() << "Cannot Claim Interface";
        closeEntry(type);
        traceClaimFailure(LIBUSB_ERROR_IO);
        return;
    }
    const int claim = m_transport.claimInterface(handle, interfaceOf(type));
    if (claim < 0) {
        qWarning() << "Cannot Claim Interface";
        closeEntry(type);
        traceClaimFailure(claim);
        return;
    }
    qDebug() << "Claimed Interface " << type;
    handOver(type, at, handle);
    emit usb_drive_connect(true);
}
