/*
 * Plays USB devices to libusb: it writes their descriptors and sysfs entries into a umockdev
 * testbed and then answers the usbdevfs ioctls made on the device node. A submitted OUT URB is
 * recorded and completed at once, while an IN URB waits until a report for its endpoint is queued,
 * by the test or by a scripted answer. Completed URBs stand in one queue until the client reaps
 * them, and the fill level of a FIFO in place of the node tells libusb when there is something to
 * reap. One mutex guards these queues between the ioctl handler and the test's own calls; methods
 * ending in Locked count on the caller to keep others out.
 */
#include "emulated_usb_device.h"

#include <umockdev.h>

#include "platform/libusb_transport.h"

#include <sys/ioctl.h>
#include <linux/usbdevice_fs.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kv::test {

namespace {

// Low byte first, as USB descriptors have it: 0x264A is appended as 4A 26.
void appendLe16(QByteArray &out, unsigned value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>((value >> 8) & 0xFF));
}

// Takes ints so that a braced list may hold values above 0x7F and computed ones, which a list of
// char would reject as narrowing; the low byte of each is kept.
QByteArray bytesOf(std::initializer_list<int> values)
{
    QByteArray out;
    for (int v : values)
        out.append(static_cast<char>(v));
    return out;
}

// usbdevfs ioctl arguments live in the client's memory: fetch, change, and
// umockdev writes them back when the request completes.
struct Resolved {
    UMockdevIoctlData *data = nullptr;
    Resolved(UMockdevIoctlData *parent, size_t offset, size_t length)
    {
        // The error text is dropped: a failed fetch shows only as null data, which callers must
        // check, directly or through as().
        GError *error = nullptr;
        data = umockdev_ioctl_data_resolve(parent, offset, length, &error);
        if (error)
            g_error_free(error);
    }
    ~Resolved()
    {
        if (data)
            g_object_unref(data);
    }
    template <typename T>
    T *as() const { return data ? reinterpret_cast<T *>(data->data) : nullptr; }
    // A copy would drop the same reference twice.
    Resolved(const Resolved &) = delete;
    Resolved &operator=(const Resolved &) = delete;
};

// Reads the ioctl argument itself, not what it points to. For a URB this is its address in the
// client, the key by which discard() finds it and reap() hands it back.
unsigned long pointerValue(UMockdevIoctlData *arg)
{
    unsigned long value = 0;
    std::memcpy(&value, arg->data, sizeof value);
    return value;
}

// The reap-after-disconnect flag belongs with unplug(), which leaves failed URBs in the queue for
// the client to fetch after the device has gone.
constexpr unsigned kCapabilities = USBDEVFS_CAP_ZERO_PACKET | USBDEVFS_CAP_BULK_CONTINUATION
                                   | USBDEVFS_CAP_NO_PACKET_SIZE_LIM | USBDEVFS_CAP_REAP_AFTER_DISCONNECT;
// The usbdevfs number for full speed; it has to agree with the "12" (Mbit/s) that addUsbDevice()
// writes to sysfs.
constexpr long kFullSpeed = 2;

} // namespace

// Appends the same block once per collection with only the i + 1 byte changing, so four
// collections carry 1 to 4. Zero collections give an empty array, for which addUsbDevice() makes
// no HID entry.
QByteArray vendorReportDescriptor(int collections)
{
    QByteArray d;
    for (int i = 0; i < collections; ++i) {
        d += bytesOf({0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x85, i + 1, 0x15, 0x00, 0x26, 0xFF, 0x00,
                      0x75, 0x08, 0x95, 0x3F, 0x09, 0x02, 0x81, 0x02, 0x09, 0x03, 0x91, 0x02, 0xC0});
    }
    return d;
}

EmulatedUsbDeviceSpec tarsisKeyboardSpec()
{
    // An interface is given as number, class (3 is HID), report descriptor and endpoints, each of
    // these an address and a packet size. Bit 0x80 of the address marks device to host: 0x83 is
    // read by the host, 0x04 written.
    EmulatedUsbDeviceSpec spec{0x264A, 0x3017, {}};
    // Boot keyboard, the command interface, and a four-collection interface.
    const QByteArray keyboard = bytesOf({0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7,
                                         0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0xC0});
    spec.interfaces << EmulatedInterface{0, 3, keyboard, {{0x81, 8}}};
    spec.interfaces << EmulatedInterface{1, 3, vendorReportDescriptor(1), {{0x83, 64}, {0x04, 64}}};
    spec.interfaces << EmulatedInterface{2, 3, vendorReportDescriptor(4), {{0x82, 64}}};
    return spec;
}

EmulatedUsbDeviceSpec calderKeyboardSpec()
{
    // Differs in the product id alone, so a change to the Tarsis layout changes this device as
    // well.
    EmulatedUsbDeviceSpec spec = tarsisKeyboardSpec();
    spec.productId = 0x3033;
    return spec;
}

EmulatedUsbDeviceSpec headsetStandSpec()
{
    EmulatedUsbDeviceSpec spec{0x264A, 0x8002, {}};
    spec.interfaces << EmulatedInterface{0, 3, vendorReportDescriptor(1), {{0x81, 64}}};
    spec.interfaces << EmulatedInterface{1, 3, vendorReportDescriptor(1), {{0x83, 64}, {0x04, 64}}};
    return spec;
}

EmulatedUsbDeviceSpec premiumDeskSpec()
{
    EmulatedUsbDeviceSpec spec{0x264A, 0x07D1, {}};
    // The one endpoint is an OUT endpoint, so the descriptors offer the host nothing to read
    // reports from.
    spec.interfaces << EmulatedInterface{0, 3, vendorReportDescriptor(1), {{0x01, 64}}};
    return spec;
}

EmulatedUsbDeviceSpec calderDeskSpec()
{
    EmulatedUsbDeviceSpec spec{0x264A, 0x8025, {}};
    spec.interfaces << EmulatedInterface{0, 3, vendorReportDescriptor(1), {{0x81, 64}, {0x02, 64}}};
    return spec;
}

EmulatedUsbDeviceSpec wirraProHeadsetSpec()
{
    EmulatedUsbDeviceSpec spec{0x264A, 0x5007, {}};
    // The audio interfaces have neither report descriptor nor endpoints: they get no HID
    // descriptor and no HID entry in sysfs, and only move the HID interface to number 3.
    constexpr int kAudio = 1;
    for (int i = 0; i < 3; ++i)
        spec.interfaces << EmulatedInterface{i, kAudio, {}, {}};
    spec.interfaces << EmulatedInterface{3, 3, vendorReportDescriptor(1), {{0x87, 16}}};
    return spec;
}

// Yields the 18-byte device descriptor followed by the whole configuration, the layout of the
// kernel's "descriptors" attribute.
QByteArray usbDescriptors(const EmulatedUsbDeviceSpec &spec)
{
    QByteArray device = bytesOf({18, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 64});
    appendLe16(device, spec.vendorId);
    appendLe16(device, spec.productId);
    device += bytesOf({0x00, 0x01, 0x01, 0x02, 0x00, 0x01});

    // Built ahead of the configuration header, which has to state the total length. One HID
    // interface with two endpoints takes 9 + 9 + 2 * 7 = 32 bytes, so the header says 41, its own
    // 9 included.
    QByteArray body;
    for (const EmulatedInterface &iface : spec.interfaces) {
        body += bytesOf({9, 0x04, iface.number, 0, iface.endpoints.size(), iface.interfaceClass, 0, 0, 0});
        // The HID descriptor stands between the interface and its endpoints. It carries only the
        // length of the report descriptor; the content goes to sysfs as "report_descriptor".
        if (iface.interfaceClass == 3) {
            body += bytesOf({9, 0x21, 0x11, 0x01, 0x00, 0x01, 0x22});
            appendLe16(body, static_cast<unsigned>(iface.reportDescriptor.size()));
        }
        for (const EmulatedEndpoint &ep : iface.endpoints) {
            // The 0x03 makes every endpoint an interrupt endpoint, whatever the interface.
            body += bytesOf({7, 0x05, ep.address, 0x03});
            appendLe16(body, ep.maxPacketSize);
            body += char(1);
        }
    }
    QByteArray config = bytesOf({9, 0x02});
    appendLe16(config, static_cast<unsigned>(9 + body.size()));
    config += bytesOf({static_cast<int>(spec.interfaces.size()), 1, 0, 0xA0, 50});
    return device + config + body;
}

// --- testbed

namespace {

// Made at the first bed, removed (with its folder) when the process exits.
struct ProcessTestbed {
    UMockdevTestbed *testbed = umockdev_testbed_new();
    ~ProcessTestbed() { g_object_unref(testbed); }
};

// A device added or taken away is in or out of the program's libusb context
// before the test goes on, as on a real bus: the context takes the uevents in
// when it lists its devices, and the hot-plug messages that this queues are
// handed out here at once. A watcher registered later learns of the device
// from its enumeration alone, not once more from a message left over; one
// registered now hears of it as from the transport's event thread.
void settleLibusb()
{
    libusb_context *context = kv::LibusbTransport::instance().context();
    if (!context)
        return;
    // The list is asked for only because listing makes the context take in waiting uevents. It is
    // freed only on success, and the 1 also drops the reference held on each device.
    libusb_device **list = nullptr;
    if (libusb_get_device_list(context, &list) >= 0)
        libusb_free_device_list(list, 1);
    // A zero timeout handles what is pending and returns without waiting for more.
    timeval none{0, 0};
    libusb_handle_events_timeout_completed(context, &none, nullptr);
}

} // namespace

UmockdevBed::UmockdevBed()
{
    // All beds of the process share this one testbed, so each must take its own devices out again,
    // or the next test would find them.
    static ProcessTestbed bed;
    m_testbed = bed.testbed;
}

UmockdevBed::~UmockdevBed()
{
    bool removed = false;
    // The call stands left of the || on purpose: the other way round, the first successful removal
    // would keep the remaining trees from being removed.
    for (const QVector<QString> &tree : m_added)
        removed = removeDeviceTree(m_testbed, rootDir(), tree) || removed;
    if (removed)
        settleLibusb();
}

bool removeDeviceTree(UMockdevTestbed *testbed, const QString &rootDir, const QVector<QString> &tree)
{
    // A device may be removed twice, by unplug() and later by its bed. The missing root folder
    // makes the second call do nothing and send no second "remove" event.
    if (tree.isEmpty() || !QFileInfo::exists(rootDir + tree.first()))
        return false;  // gone already
    // One event for the root of the tree, sent while its folder still stands.
    umockdev_testbed_uevent(testbed, tree.first().toUtf8().constData(), "remove");
    // The children first: each entry has links of its own under /sys/bus and
    // /sys/class, which the removal of its parent's folder would leave behind
    // (and the same device could not be added again).
    for (int i = tree.size() - 1; i >= 0; --i)
        if (QFileInfo::exists(rootDir + tree[i]))
            umockdev_testbed_remove_device(testbed, tree[i].toUtf8().constData());
    return true;
}

bool UmockdevBed::inMockEnvironment()
{
    return umockdev_in_mock_environment();
}

// umockdev hands over a string that the caller must free, hence the copy into a QString first.
QString UmockdevBed::rootDir() const
{
    gchar *root = umockdev_testbed_get_root_dir(m_testbed);
    const QString out = QString::fromUtf8(root);
    g_free(root);
    return out;
}

// Builds the sysfs entries, then the node with its ioctl handler, and announces the device last.
// Port 2 and address 5 give the name "1-2" and the node /dev/bus/usb/001/005, whose last three
// digits also serve as DEVNUM. Returns null if the USB entry or the node cannot be set up; an
// interface that fails is only left out.
std::unique_ptr<EmulatedUsbDevice> UmockdevBed::addUsbDevice(const EmulatedUsbDeviceSpec &spec, int port,
                                                             int address, bool announce)
{
    const QByteArray name = QByteArray("1-") + QByteArray::number(port);
    const QByteArray devnum = QByteArray::number(address);
    const QByteArray devNode = QStringLiteral("/dev/bus/usb/001/%1").arg(address, 3, 10, QLatin1Char('0')).toUtf8();
    const QByteArray vid = QByteArray::number(spec.vendorId, 16).rightJustified(4, '0');
    const QByteArray pid = QByteArray::number(spec.productId, 16).rightJustified(4, '0');
    const QByteArray ifaces = QByteArray::number(spec.interfaces.size());
    const QByteArray product = vid + "/" + pid + "/100";

    // Text attributes end with a newline, as the kernel writes them (libusb
    // warns about each one that does not).
    const auto text = [](const QByteArray &value) { return value + '\n'; };
    // Named variables keep the bytes alive while the call below reads the bare pointers.
    const QByteArray busnum = text("1"), devnumText = text(devnum), speed = text("12"), config = text("1"),
                     ifaceCount = text(ifaces), vidText = text(vid), pidText = text(pid),
                     devpath = text(QByteArray::number(port));
    // The arguments are name and value pairs in two lists, each closed by a nullptr: first the
    // sysfs attributes, then the uevent properties.
    gchar *sys = umockdev_testbed_add_device(
        m_testbed, "usb", name.constData(), nullptr,
        "busnum", busnum.constData(), "devnum", devnumText.constData(), "speed", speed.constData(),
        "bConfigurationValue", config.constData(), "bNumInterfaces", ifaceCount.constData(),
        "idVendor", vidText.constData(), "idProduct", pidText.constData(), "devpath", devpath.constData(), nullptr,
        "DEVNAME", devNode.constData(), "DEVTYPE", "usb_device", "BUSNUM", "001",
        "DEVNUM", devNode.right(3).constData(), "PRODUCT", product.constData(), "ID_VENDOR_ID", vid.constData(),
        "ID_MODEL_ID", pid.constData(), nullptr);
    if (!sys)
        return nullptr;
    // The USB device's own path must stay first: sysfsPath() and removeDeviceTree() take the first
    // entry as the root.
    QVector<QString> tree{QString::fromUtf8(sys)};
    const QByteArray descriptors = usbDescriptors(spec);
    // Set as binary with an explicit length, because descriptors contain zero bytes that would end
    // a text attribute.
    umockdev_testbed_set_attribute_binary(m_testbed, sys, "descriptors",
                                          reinterpret_cast<guint8 *>(const_cast<char *>(descriptors.constData())),
                                          descriptors.size());
    static int hidIndex = 1;  // HID device names are unique across the testbed
    for (const EmulatedInterface &iface : spec.interfaces) {
        const QByteArray ifName = name + ":1." + QByteArray::number(iface.number);
        const QByteArray number = QByteArray::number(iface.number, 16).rightJustified(2, '0');
        const QByteArray ifClass = QByteArray::number(iface.interfaceClass, 16).rightJustified(2, '0');
        gchar *ifSys = umockdev_testbed_add_device(m_testbed, "usb", ifName.constData(), sys,
                                                   "bInterfaceNumber", text(number).constData(),
                                                   "bInterfaceClass", text(ifClass).constData(), nullptr,
                                                   "DEVTYPE", "usb_interface", nullptr);
        if (ifSys && !iface.reportDescriptor.isEmpty()) {
            // The counter is written as four hex digits: the first HID interface of the process,
            // on a 0x264A:0x3017 device, becomes "0003:264A:3017.0001".
            const QByteArray hidName = QStringLiteral("0003:%1:%2.%3")
                                           .arg(QString::fromLatin1(vid.toUpper()), QString::fromLatin1(pid.toUpper()))
                                           .arg(hidIndex++, 4, 16, QLatin1Char('0'))
                                           .toUpper()
                                           .toUtf8();
            gchar *hidSys = umockdev_testbed_add_device(m_testbed, "hid", hidName.constData(), ifSys, nullptr, nullptr);
            if (hidSys)
                umockdev_testbed_set_attribute_binary(
                    m_testbed, hidSys, "report_descriptor",
                    reinterpret_cast<guint8 *>(const_cast<char *>(iface.reportDescriptor.constData())),
                    iface.reportDescriptor.size());
            if (hidSys)
                tree << QString::fromUtf8(hidSys);
            g_free(hidSys);
        }
        if (ifSys)
            tree << QString::fromUtf8(ifSys);
        g_free(ifSys);
    }

    // The device receives the answers but not the interfaces: these live on only in the
    // descriptors and sysfs, and submit() does not compare an endpoint with them.
    std::unique_ptr<EmulatedUsbDevice> device(
        new EmulatedUsbDevice(m_testbed, rootDir(), tree, QString::fromUtf8(devNode), spec.answers));
    g_free(sys);
    // Noted before attach(), so that the bed removes the entries even when attaching fails and no
    // device is returned.
    m_added << tree;
    if (!device->attach())
        return nullptr;
    // Comes after attach(), since whoever hears of the device may open its node at once. Without
    // announce, no event is sent and libusb's context is left as it is.
    if (announce) {
        umockdev_testbed_uevent(m_testbed, device->sysfsPath().toUtf8().constData(), "add");
        settleLibusb();
    }
    return device;
}

// --- device

EmulatedUsbDevice::EmulatedUsbDevice(UMockdevTestbed *testbed, const QString &rootDir,
                                     const QVector<QString> &sysfsTree, const QString &devNode,
                                     const QVector<EmulatedAnswer> &answers)
    : m_testbed(testbed), m_rootDir(rootDir), m_sysfsPath(sysfsTree.value(0)), m_sysfsTree(sysfsTree),
      m_devNode(devNode), m_answers(answers)
{
}

EmulatedUsbDevice::~EmulatedUsbDevice()
{
    // Null if attach() gave up before the handler was made; then only the FIFO may need closing.
    if (m_handler) {
        {
            // onIoctl() holds this mutex for its whole run, so taking it waits for a request in
            // progress, and later ones find no device and get ENODEV. The inner scope must end
            // before the disconnect below, which deletes the link together with its mutex.
            std::lock_guard<std::mutex> lock(m_link->mutex);
            m_link->device = nullptr;
        }
        g_signal_handlers_disconnect_by_data(m_handler, m_link);
        umockdev_testbed_detach_ioctl(m_testbed, m_devNode.toUtf8().constData(), nullptr);
        g_object_unref(m_handler);
    }
    if (m_fifo >= 0)
        ::close(m_fifo);
}

bool EmulatedUsbDevice::attach()
{
    // libusb learns that a URB completed from poll(POLLOUT) on the node. A FIFO
    // kept full is never writable; it is drained while a URB waits to be reaped.
    const QByteArray node = (m_rootDir + m_devNode).toUtf8();
    // mkfifo() fails on a path that exists, so the folder is made and anything at the node's place
    // removed first.
    QDir().mkpath(QFileInfo(QString::fromUtf8(node)).path());
    ::unlink(node.constData());
    if (::mkfifo(node.constData(), 0666) != 0)
        return false;
    // Opened for both directions because a write-only, non-blocking open of a FIFO fails while
    // nobody reads it. O_NONBLOCK also lets the filling loop end when the FIFO is full instead of
    // hanging there.
    m_fifo = ::open(node.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (m_fifo < 0)
        return false;
    // No handler is connected yet, so this runs without the lock.
    fillFifoLocked();

    m_handler = umockdev_ioctl_base_new();
    // Kept apart from the device because a request may still arrive while the device is being
    // destroyed. The signal connection owns it and deletes it when disconnected.
    m_link = new HandlerLink{{}, this};
    g_signal_connect_data(
        m_handler, "handle-ioctl", G_CALLBACK(&EmulatedUsbDevice::onIoctl), m_link,
        [](gpointer link, GClosure *) { delete static_cast<HandlerLink *>(link); }, GConnectFlags(0));
    GError *error = nullptr;
    const bool ok = umockdev_testbed_attach_ioctl(m_testbed, m_devNode.toUtf8().constData(), m_handler, &error);
    if (error) {
        qWarning("umockdev attach: %s", error->message);
        g_error_free(error);
    }
    return ok;
}

// Makes the node unwritable again: zeros go in until a write fails because the FIFO is full. The
// content is never looked at, only the fill level counts.
void EmulatedUsbDevice::fillFifoLocked()
{
    static const char chunk[4096] = {};
    while (::write(m_fifo, chunk, sizeof chunk) > 0) {
    }
    m_ready = false;
}

void EmulatedUsbDevice::signalReadyLocked()
{
    // One drain is enough until the next fill, however many URBs complete in between.
    if (m_ready)
        return;
    // Takes out up to four of the 4096-byte chunks, which makes room and so raises POLLOUT for the
    // client.
    char sink[16384];
    (void)::read(m_fifo, sink, sizeof sink);
    m_ready = true;
}

// Keeps the link's mutex until the request is dealt with, so the device cannot be destroyed under
// it. The device's own mutex is taken inside this one; taking them the other way round could
// deadlock. TRUE tells umockdev that the request was handled.
int EmulatedUsbDevice::onIoctl(UMockdevIoctlBase *, UMockdevIoctlClient *client, void *link)
{
    auto *l = static_cast<HandlerLink *>(link);
    std::lock_guard<std::mutex> lock(l->mutex);
    if (l->device)
        l->device->handle(client);
    else
        umockdev_ioctl_client_complete(client, -1, ENODEV);
    return TRUE;
}

// Every path has to complete the client exactly once, here or in the method it passes the client
// to, failures included; a new case must do the same.
void EmulatedUsbDevice::handle(UMockdevIoctlClient *client)
{
    UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
    const unsigned long request = umockdev_ioctl_client_get_request(client);
    switch (request) {
    case USBDEVFS_GET_CAPABILITIES: {
        Resolved caps(arg, 0, sizeof(uint32_t));
        if (auto *value = caps.as<uint32_t>())
            *value = kCapabilities;
        umockdev_ioctl_client_complete(client, 0, 0);
        return;
    }
    case USBDEVFS_GET_SPEED:
        umockdev_ioctl_client_complete(client, kFullSpeed, 0);
        return;
    case USBDEVFS_CONNECTINFO: {
        Resolved info(arg, 0, sizeof(usbdevfs_connectinfo));
        if (auto *ci = info.as<usbdevfs_connectinfo>()) {
            // The last three characters of the node's path are the address: "005" is read as
            // decimal 5.
            ci->devnum = static_cast<unsigned>(m_devNode.right(3).toInt());
            ci->slow = 0;
        }
        umockdev_ioctl_client_complete(client, 0, 0);
        return;
    }
    case USBDEVFS_CLAIMINTERFACE:
    case USBDEVFS_RELEASEINTERFACE:
    case USBDEVFS_DISCONNECT_CLAIM: {
        // Both argument forms begin with the interface number as an unsigned, so one read serves
        // the three requests; only the size to fetch differs.
        Resolved number(arg, 0, request == USBDEVFS_DISCONNECT_CLAIM ? sizeof(usbdevfs_disconnect_claim)
                                                                      : sizeof(unsigned));
        const unsigned *value = number.as<unsigned>();
        std::lock_guard<std::mutex> lock(m_mutex);
        // After unplug() even a release fails, so claimedInterfaces() goes on showing what was
        // claimed at that moment.
        if (m_unplugged || !value) {
            umockdev_ioctl_client_complete(client, -1, ENODEV);
            return;
        }
        if (request == USBDEVFS_RELEASEINTERFACE)
            m_claimed.remove(static_cast<int>(*value));
        else
            m_claimed.insert(static_cast<int>(*value));
        m_changed.notify_all();
        umockdev_ioctl_client_complete(client, 0, 0);
        return;
    }
    case USBDEVFS_GETDRIVER:
        // ENODATA is the kernel's answer for an interface without a driver; libusb takes it as
        // nothing to detach.
        umockdev_ioctl_client_complete(client, -1, ENODATA);
        return;
    case USBDEVFS_IOCTL: {
        Resolved command(arg, 0, sizeof(usbdevfs_ioctl));
        const auto *cmd = command.as<usbdevfs_ioctl>();
        // No kernel driver is bound: nothing to disconnect, connecting is fine.
        if (cmd && cmd->ioctl_code == static_cast<int>(USBDEVFS_DISCONNECT))
            umockdev_ioctl_client_complete(client, -1, ENODATA);
        else
            umockdev_ioctl_client_complete(client, 0, 0);
        return;
    }
    case USBDEVFS_SETCONFIGURATION:
    case USBDEVFS_SETINTERFACE:
    case USBDEVFS_CLEAR_HALT:
    case USBDEVFS_RESET:
        // Accepted without effect: claims, waiting URBs and queued reports stay as they are.
        umockdev_ioctl_client_complete(client, 0, 0);
        return;
    case USBDEVFS_CONTROL:
        control(client);
        return;
    case USBDEVFS_SUBMITURB:
        submit(client);
        return;
    case USBDEVFS_REAPURB:
    case USBDEVFS_REAPURBNDELAY:
        reap(client);
        return;
    case USBDEVFS_DISCARDURB:
        discard(client);
        return;
    default:
        // The usual errno for an ioctl that a node does not know.
        umockdev_ioctl_client_complete(client, -1, ENOTTY);
        return;
    }
}

// Nothing from here shows up in received(): control data is recorded only when it arrives as a URB
// through submit().
void EmulatedUsbDevice::control(UMockdevIoctlClient *client)
{
    // Synchronous control requests: answered with no data.
    umockdev_ioctl_client_complete(client, 0, 0);
}

// Reads the URB and any OUT data from the client's memory, then sorts it by kind: control and OUT
// URBs are complete on return, IN URBs may have to wait for a report.
void EmulatedUsbDevice::submit(UMockdevIoctlClient *client)
{
    UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
    const unsigned long address = pointerValue(arg);
    Resolved urbData(arg, 0, sizeof(usbdevfs_urb));
    auto *u = urbData.as<usbdevfs_urb>();
    if (!u) {
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return;
    }
    Urb urb{address, u->type, u->endpoint, u->buffer_length, 0, {}};
    QByteArray outBytes;
    // Control URBs on endpoint 0 count as not IN here whatever their direction, so their buffer is
    // fetched as well; the direction is then read from the set-up packet.
    const bool in = (u->endpoint & 0x80) != 0;
    if (!in && u->buffer_length > 0) {
        // Follows the buffer pointer inside the URB, a second step into the client's memory.
        Resolved buffer(urbData.data, offsetof(usbdevfs_urb, buffer), static_cast<size_t>(u->buffer_length));
        if (buffer.data)
            outBytes = QByteArray(reinterpret_cast<const char *>(buffer.data->data), u->buffer_length);
    }
    // A control transfer's buffer is its 8-byte set-up packet, then the data.
    constexpr int kSetup = 8;
    // Bit 0x80 of the first set-up byte means device to host. A 72-byte buffer without that bit
    // holds 64 bytes of data, which are recorded; one with the set-up packet alone is completed
    // but not recorded.
    const bool controlOut = u->type == USBDEVFS_URB_TYPE_CONTROL && outBytes.size() > kSetup
                            && (uchar(outBytes[0]) & 0x80) == 0;

    std::lock_guard<std::mutex> lock(m_mutex);
    // Checked under the lock that unplug() takes, so no URB can start waiting after unplug() has
    // emptied the list.
    if (m_unplugged) {
        umockdev_ioctl_client_complete(client, -1, ENODEV);
        return;
    }
    // Counts every URB accepted, IN ones still waiting included, not just finished transfers.
    ++m_submitted[urb.endpoint];
    const auto record = [this](uint8_t endpoint, const QByteArray &bytes) {
        // Bytes and time are stored together under the lock, so entry i of receivedAtNs() is the
        // time of entry i of received().
        m_received[endpoint].push_back(bytes);
        m_receivedAt[endpoint].push_back(std::chrono::duration_cast<std::chrono::nanoseconds>(
                                             std::chrono::steady_clock::now().time_since_epoch())
                                             .count());
    };
    if (u->type == USBDEVFS_URB_TYPE_CONTROL) {
        // An OUT transfer takes all its data; an IN one is answered with none.
        urb.length = controlOut ? outBytes.size() - kSetup : 0;
        if (controlOut)
            record(0x00, outBytes.mid(kSetup));
        m_completed.push_back(urb);
        signalReadyLocked();
    } else if (!in) {
        record(urb.endpoint, outBytes);
        m_completed.push_back(urb);
        signalReadyLocked();
        // Each answer whose request is a prefix of the data queues its reply, in the order of the
        // list, so one report can bring several replies. Control transfers do not get here.
        for (const EmulatedAnswer &answer : m_answers)
            if (outBytes.startsWith(answer.request))
                m_inReports[answer.inEndpoint].push_back(answer.reply);
        completeInLocked();
    } else {
        // Waits even if a report is already queued; the call below pairs the two at once.
        m_waiting.push_back(urb);
        completeInLocked();
    }
    m_changed.notify_all();
    umockdev_ioctl_client_complete(client, 0, 0);
}

// Pairs waiting URBs with queued reports, oldest first on each endpoint. With two URBs on 0x83 and
// one report, the first URB gets it and the second goes on waiting. Must run after each addition
// to either side.
void EmulatedUsbDevice::completeInLocked()
{
    for (auto it = m_waiting.begin(); it != m_waiting.end();) {
        auto &queue = m_inReports[it->endpoint];
        if (queue.empty()) {
            ++it;
            continue;
        }
        Urb urb = *it;
        // A report longer than the URB's buffer is cut, and the rest goes with the report: 64
        // bytes into a 16-byte URB deliver 16.
        urb.data = queue.front().left(urb.length);
        queue.pop_front();
        m_completed.push_back(urb);
        it = m_waiting.erase(it);
        signalReadyLocked();
    }
}

void EmulatedUsbDevice::reap(UMockdevIoctlClient *client)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    if (m_completed.empty()) {
        // The emptiness check and the refill must share one hold of the lock. If a URB completed
        // in between, its signal would be skipped as already given, then the refill would clear
        // it, and the client would not be woken.
        fillFifoLocked();
        lock.unlock();
        // An unplugged device first hands out the URBs still queued and reports ENODEV only when
        // none is left.
        umockdev_ioctl_client_complete(client, -1, m_unplugged ? ENODEV : EAGAIN);
        return;
    }
    Urb urb = m_completed.front();
    m_completed.pop_front();
    lock.unlock();

    UMockdevIoctlData *arg = umockdev_ioctl_client_get_arg(client);
    Resolved slot(arg, 0, sizeof(void *));
    if (!slot.data) {
        umockdev_ioctl_client_complete(client, -1, EFAULT);
        return;
    }
    // The argument points to a pointer that is to receive the URB's address. It must be written
    // before the next step, which follows that same pointer to reach the client's URB.
    std::memcpy(slot.data->data, &urb.clientAddress, sizeof(void *));
    {
        Resolved urbData(slot.data, 0, sizeof(usbdevfs_urb));
        if (auto *u = urbData.as<usbdevfs_urb>()) {
            u->status = urb.status;
            const bool in = (urb.endpoint & 0x80) != 0;
            // A failed URB moved nothing. An IN one reports the bytes it really got, so an 8-byte
            // report in a 64-byte URB gives 8; the others report the length set in submit().
            u->actual_length = urb.status != 0 ? 0 : (in ? urb.data.size() : urb.length);
            if (in && urb.status == 0 && !urb.data.isEmpty()) {
                Resolved buffer(urbData.data, offsetof(usbdevfs_urb, buffer), static_cast<size_t>(urb.data.size()));
                if (buffer.data)
                    std::memcpy(buffer.data->data, urb.data.constData(), static_cast<size_t>(urb.data.size()));
            }
        }
    }
    umockdev_ioctl_client_complete(client, 0, 0);
}

// Cancels an IN URB that is still waiting, found by its client address. The URB is not dropped but
// moved to the completed queue, because libusb ends a cancelled transfer only when it reaps it.
void EmulatedUsbDevice::discard(UMockdevIoctlClient *client)
{
    const unsigned long address = pointerValue(umockdev_ioctl_client_get_arg(client));
    std::lock_guard<std::mutex> lock(m_mutex);
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        if (it->clientAddress != address)
            continue;
        Urb urb = *it;
        // The status the kernel gives to a URB that was discarded, by which libusb knows a
        // cancelled transfer.
        urb.status = -ENOENT;
        m_waiting.erase(it);
        m_completed.push_back(urb);
        signalReadyLocked();
        umockdev_ioctl_client_complete(client, 0, 0);
        return;
    }
    // Already completed: libusb reaps it as it is.
    umockdev_ioctl_client_complete(client, -1, EINVAL);
}

QVector<QByteArray> EmulatedUsbDevice::received(uint8_t endpoint) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_received.find(endpoint);
    // Returns a copy, so the test can go through it while further reports come in; an endpoint
    // without any gives an empty list.
    return it == m_received.end() ? QVector<QByteArray>() : it->second;
}

QVector<qint64> EmulatedUsbDevice::receivedAtNs(uint8_t endpoint) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_receivedAt.find(endpoint);
    return it == m_receivedAt.end() ? QVector<qint64>() : it->second;
}

bool EmulatedUsbDevice::waitForReceived(uint8_t endpoint, int count, int timeoutMs) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The condition is checked before waiting and counts everything since the device was made, so
    // reports that came before the call count too. False means that the time ran out.
    return m_changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
        auto it = m_received.find(endpoint);
        return it != m_received.end() && it->second.size() >= count;
    });
}

void EmulatedUsbDevice::sendIn(uint8_t endpoint, const QByteArray &report)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Without a waiting URB the report stays queued, and the next IN URB on this endpoint gets it.
    m_inReports[endpoint].push_back(report);
    completeInLocked();
}

QSet<int> EmulatedUsbDevice::claimedInterfaces() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_claimed;
}

int EmulatedUsbDevice::submittedUrbs(uint8_t endpoint) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_submitted.find(endpoint);
    return it == m_submitted.end() ? 0 : it->second;
}

// Fails the waiting URBs first and takes the device out of sysfs afterwards, with the lock
// released. The bed later finds the tree gone and skips it.
void EmulatedUsbDevice::unplug()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_unplugged = true;
        for (Urb urb : m_waiting) {
            urb.status = -ENODEV;
            m_completed.push_back(urb);
        }
        m_waiting.clear();
        // Signalled even if no URB was waiting, so that an idle client wakes up, reaps and learns
        // of ENODEV.
        signalReadyLocked();
    }
    removeDeviceTree(m_testbed, m_rootDir, m_sysfsTree);
}

} // namespace kv::test
