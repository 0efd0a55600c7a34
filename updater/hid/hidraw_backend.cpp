/*
 * Presents each hidraw node as one entry per top-level collection and tells which nodes come and
 * go. Enumeration takes the node paths and ids from hidapi, but usages, report lengths and report
 * ids come from the report descriptor in sysfs. Opening a collection parses that descriptor again,
 * and the connection keeps the matching layout so that its reads can drop reports of sibling
 * collections. Arrivals and removals come from a udev monitor or, when none can be set up, from
 * comparing successive enumerations. Both the polling and the enumeration go through the same
 * hidapi calls, which one process-wide mutex serialises.
 */
#include "updater/hid/hidraw_backend.h"

#include "updater/hid/report_descriptor.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>

#include <hidapi.h>
#include <libudev.h>
#include <poll.h>

#include <algorithm>
#include <cstring>
#include <mutex>

Q_DECLARE_LOGGING_CATEGORY(lcUpdaterHid)

namespace {

// Each backend constructor asks for hidapi's set-up; the flag lets only the first one in the
// process run it.
std::once_flag g_hidInit;

// hidapi's enumeration and open replace one process-wide error string without a
// lock of their own; the watcher threads and the monitors enumerate at the same
// time, so those calls go one at a time.
std::mutex g_hidGlobalCalls;

void ensureHidInit()
{
    std::call_once(g_hidInit, [] {
        std::lock_guard<std::mutex> lock(g_hidGlobalCalls);
        hid_init();
    });
}

// Holds copies of the fields needed from hidapi's list, so the entries stay valid after the list
// is freed.
struct EnumeratedNode
{
    QString path;
    unsigned short vendorId = 0;
    unsigned short productId = 0;
};

// One entry per collection hidapi lists; several may share a node.
QVector<EnumeratedNode> enumerateNodes()
{
    QVector<EnumeratedNode> nodes;
    std::lock_guard<std::mutex> lock(g_hidGlobalCalls);
    // Zero for both ids matches every vendor and product. A null result just skips the loop and
    // gives an empty vector.
    hid_device_info *list = hid_enumerate(0, 0);
    for (hid_device_info *i = list; i; i = i->next)
        nodes.append({QString::fromLocal8Bit(i->path), i->vendor_id, i->product_id});
    hid_free_enumeration(list);
    return nodes;
}

// Returns null when the node cannot be opened. A non-null handle belongs to the caller, here a
// HidrawConnection, which closes it.
hid_device *openPath(const QString &path)
{
    std::lock_guard<std::mutex> lock(g_hidGlobalCalls);
    return hid_open_path(path.toLocal8Bit().constData());
}

class HidrawConnection : public HidConnection
{
public:
    HidrawConnection(hid_device *device, const HidTopLevelCollection &layout)
        : m_device(device), m_layout(layout)
    {
    }
    ~HidrawConnection() override { hid_close(m_device); }

    // Returns -1 on a read error, otherwise the byte count put into the buffer. 0 means either
    // that the time ran out or that the report belonged to another collection, so a caller must
    // treat it as "nothing yet" and not as an error.
    int read(uint8_t *buffer, int capacity, int timeoutMs) override
    {
        // The report is taken whole into a local buffer first, because its id has to be checked
        // and an id byte may have to be put in front before it reaches the caller's buffer.
        uint8_t raw[4096];
        const int got = hid_read_timeout(m_device, raw, sizeof raw, timeoutMs);
        if (got < 0)
            return -1;
        // The node carries the reports of every collection of the
        // interface: keep this collection's own, report id in front.
        return restoreCollectionReport(m_layout, raw, got, buffer, capacity);
    }

    // hidapi takes byte 0 as the report id, 0 for a device without ids, so the report must already
    // carry that byte.
    bool write(const QByteArray &report, int /*timeoutMs*/) override
    {
        // A hidraw write is bounded by the kernel's own USB time-out.
        return hid_write(m_device, reinterpret_cast<const unsigned char *>(report.constData()),
                         size_t(report.size())) >= 0;
    }

private:
    hid_device *m_device;
    HidTopLevelCollection m_layout;
};

class UdevWatcher : public HidHotplugWatcher
{
public:
    // Construction can stop at any step and leave m_monitor null. valid() must therefore be
    // checked before wait(), which uses the monitor without testing it.
    UdevWatcher()
    {
        m_udev = udev_new();
        if (!m_udev)
            return;
        // The "udev" source delivers events after the udev daemon has handled them, so its rules
        // have been applied to a node by the time its arrival is seen.
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
        if (!m_monitor)
            return;
        // The filter has to be in place before receiving is enabled, or events of other subsystems
        // could already be queued.
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "hidraw", nullptr);
        if (udev_monitor_enable_receiving(m_monitor) < 0) {
            udev_monitor_unref(m_monitor);
            m_monitor = nullptr;
        }
    }
    ~UdevWatcher() override
    {
        if (m_monitor)
            udev_monitor_unref(m_monitor);
        if (m_udev)
            udev_unref(m_udev);
    }
    bool valid() const { return m_monitor != nullptr; }

    // Blocks for up to timeoutMs and returns an empty list on a time-out or a failed poll. One
    // wake-up can bring several events, kept in the order received.
    QVector<HidHotplugEvent> wait(int timeoutMs) override
    {
        QVector<HidHotplugEvent> events;
        pollfd pfd{udev_monitor_get_fd(m_monitor), POLLIN, 0};
        if (poll(&pfd, 1, timeoutMs) <= 0)
            return events;
        while (udev_device *dev = udev_monitor_receive_device(m_monitor)) {
            const char *action = udev_device_get_action(dev);
            const char *node = udev_device_get_devnode(dev);
            // Events without a device node are passed over, and so are actions other than "add"
            // and "remove", such as "change".
            if (action && node) {
                HidHotplugEvent ev;
                ev.path = QString::fromLocal8Bit(node);
                if (std::strcmp(action, "add") == 0) {
                    ev.kind = HidHotplugEvent::Arrival;
                    events.append(ev);
                } else if (std::strcmp(action, "remove") == 0) {
                    ev.kind = HidHotplugEvent::Removal;
                    events.append(ev);
                }
            }
            // The action and node strings belong to the device object, so the path is copied into
            // the event before this reference is dropped.
            udev_device_unref(dev);
        }
        return events;
    }

private:
    udev *m_udev = nullptr;
    udev_monitor *m_monitor = nullptr;
};

// Without a udev monitor (containers, no netlink): the present nodes are
// compared once a second.
class PollingWatcher : public HidHotplugWatcher
{
public:
    // The first snapshot is taken here, so nodes already present are not reported as arrivals.
    PollingWatcher() { m_known = presentNodes(); }

    QVector<HidHotplugEvent> wait(int timeoutMs) override
    {
        QVector<HidHotplugEvent> events;
        // Adds up the requested time-outs rather than measuring time. With calls of 300 ms the sum
        // goes 300, 600, 900, each sleeping in poll(), and the fourth call reaches 1200, scans at
        // once and starts again from 0.
        m_waited += timeoutMs;
        if (m_waited < 1000) {
            poll(nullptr, 0, timeoutMs);
            return events;
        }
        m_waited = 0;
        const QSet<QString> now = presentNodes();
        for (const QString &p : now) {
            if (!m_known.contains(p))
                events.append({HidHotplugEvent::Arrival, p});
        }
        for (const QString &p : m_known) {
            if (!now.contains(p))
                events.append({HidHotplugEvent::Removal, p});
        }
        // Replaced only after both comparisons, since each of them needs the old set as well as
        // the new one.
        m_known = now;
        return events;
    }

private:
    // The set merges the repeated paths that hidapi gives for a node with several collections.
    static QSet<QString> presentNodes()
    {
        QSet<QString> nodes;
        for (const EnumeratedNode &node : enumerateNodes())
            nodes.insert(node.path);
        return nodes;
    }

    QSet<QString> m_known;
    int m_waited = 0;
};

// Finds the collection by usage and usage page together; the first match wins. With no match the
// default layout comes back, which has no report ids, so reads put a 0 byte in front of the data.
HidTopLevelCollection layoutFor(const QString &path, uint16_t usage, uint16_t usagePage)
{
    const QVector<HidTopLevelCollection> all =
        parseReportDescriptor(HidrawBackend::reportDescriptorOf(path));
    for (const HidTopLevelCollection &c : all) {
        if (c.usage == usage && c.usagePage == usagePage)
            return c;
    }
    return HidTopLevelCollection();
}

} // namespace

HidrawBackend::HidrawBackend()
{
    ensureHidInit();
}

HidrawBackend::~HidrawBackend() = default;

QByteArray HidrawBackend::reportDescriptorOf(const QString &devNode)
{
    // Only the last part of the path counts: "/dev/hidraw3" leads to
    // /sys/class/hidraw/hidraw3/device/report_descriptor. The node itself is not opened.
    const QString name = QFileInfo(devNode).fileName();
    QFile f(QStringLiteral("/sys/class/hidraw/%1/device/report_descriptor").arg(name));
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.read(4096);
}

QVector<HidCollectionInfo> HidrawBackend::collectionsOf(const QString &path, uint16_t vendorId,
                                                        uint16_t productId, const QByteArray &descriptor)
{
    QVector<HidCollectionInfo> out;
    for (const HidTopLevelCollection &tlc : parseReportDescriptor(descriptor)) {
        HidCollectionInfo c;
        c.path = path;
        c.vendorId = vendorId;
        c.productId = productId;
        c.usage = tlc.usage;
        c.usagePage = tlc.usagePage;
        c.inputReportLength = tlc.inputReportLength;
        c.outputReportLength = tlc.outputReportLength;
        // The first output id in descriptor order stands for the collection; 0 covers both no
        // output report and output reports without ids.
        c.outputReportId = tlc.outputReportIds.isEmpty() ? 0 : tlc.outputReportIds.first();
        out.append(c);
    }
    return out;
}

QVector<HidCollectionInfo> HidrawBackend::enumerate()
{
    QVector<HidCollectionInfo> out;
    QSet<QString> seen;
    for (const EnumeratedNode &node : enumerateNodes()) {
        // One descriptor already yields all collections of the node. Without this check a node
        // that hidapi lists twice and that has two collections would give four entries instead of
        // two.
        if (seen.contains(node.path))
            continue;
        seen.insert(node.path);
        out += collectionsOf(node.path, node.vendorId, node.productId, reportDescriptorOf(node.path));
    }
    return out;
}

std::unique_ptr<HidConnection> HidrawBackend::open(const HidCollectionInfo &collection)
{
    hid_device *dev = openPath(collection.path);
    if (!dev)
        return nullptr;
    return std::make_unique<HidrawConnection>(dev, layoutFor(collection.path, collection.usage,
                                                             collection.usagePage));
}

std::unique_ptr<HidHotplugWatcher> HidrawBackend::createWatcher()
{
    auto w = std::make_unique<UdevWatcher>();
    // The half-built udev watcher is released on return, and the polling one takes its place
    // behind the same interface.
    if (!w->valid()) {
        qCWarning(lcUpdaterHid) << "no udev monitor: looking for devices once a second";
        return std::make_unique<PollingWatcher>();
    }
    return w;
}
