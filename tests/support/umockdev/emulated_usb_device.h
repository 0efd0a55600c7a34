#pragma once
// An emulated USB device for tests of the real libusb path: a umockdev testbed
// entry with its sysfs tree and descriptors, and an ioctl handler that answers
// the usbdevfs requests libusb makes (capabilities, claim, URB submit, reap and
// discard), records every OUT report and serves queued IN reports.
//
// The test process must run under the umockdev preload (umockdev-wrapper).
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QVector>

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>

typedef struct _UMockdevTestbed UMockdevTestbed;
typedef struct _UMockdevIoctlBase UMockdevIoctlBase;
typedef struct _UMockdevIoctlClient UMockdevIoctlClient;

namespace kv::test {

struct EmulatedEndpoint {
    uint8_t address;          // bit 7 set: IN
    uint16_t maxPacketSize = 64;
};

struct EmulatedInterface {
    int number;
    int interfaceClass = 3;   // HID
    QByteArray reportDescriptor;
    QVector<EmulatedEndpoint> endpoints;
};

// A report the device sends by itself in answer to an OUT report that starts
// with `request`, on the IN endpoint `inEndpoint`.
struct EmulatedAnswer {
    QByteArray request;
    uint8_t inEndpoint;
    QByteArray reply;
};

struct EmulatedUsbDeviceSpec {
    uint16_t vendorId;
    uint16_t productId;
    QVector<EmulatedInterface> interfaces;
    QVector<EmulatedAnswer> answers = {};   // none: every IN report comes from the test
};

// The Tarsis keyboard (0x264A:0x3017): three HID interfaces; interface 1 has
// IN 0x83 and OUT 0x04, interface 2 four top-level collections.
EmulatedUsbDeviceSpec tarsisKeyboardSpec();
// The Calder keyboard (0x264A:0x3033), its interfaces as the Tarsis keyboard's:
// interface 1 has IN 0x83 and OUT 0x04.
EmulatedUsbDeviceSpec calderKeyboardSpec();
// The premium headset stand (0x264A:0x8002): a vendor HID interface 0 and the
// command interface 1 with IN 0x83 and OUT 0x04.
EmulatedUsbDeviceSpec headsetStandSpec();
// The premium LED desk (0x264A:0x07D1): one interface with OUT 0x01.
EmulatedUsbDeviceSpec premiumDeskSpec();
// The motorised desk (0x264A:0x8025): one interface with IN 0x81 and OUT 0x02.
EmulatedUsbDeviceSpec calderDeskSpec();
// The WirraPro headset (0x264A:0x5007): three audio interfaces and the HID
// interface 3 with IN 0x87. Its output reports come as SET_REPORT control
// transfers; each one's data is recorded as a report to endpoint 0.
EmulatedUsbDeviceSpec wirraProHeadsetSpec();
// A vendor-page HID report descriptor with that many top-level collections.
QByteArray vendorReportDescriptor(int collections);
// Device and configuration descriptors as the kernel shows them in sysfs.
QByteArray usbDescriptors(const EmulatedUsbDeviceSpec &spec);

class EmulatedUsbDevice;

// The process's testbed. A libusb context, once made, keeps watching the
// testbed that was there at its start (its event socket and sysfs tree), and
// the program's context lives as long as the process: so every bed of a
// process is the same testbed. A bed starts with no device of its own and
// takes away, announced with a "remove" uevent, every device it added that is
// still there when it goes, so the next test of the process finds the bus as
// this one found it.
class UmockdevBed {
public:
    UmockdevBed();
    ~UmockdevBed();
    UmockdevBed(const UmockdevBed &) = delete;
    UmockdevBed &operator=(const UmockdevBed &) = delete;

    // True when this process runs under the umockdev preload.
    static bool inMockEnvironment();
    QString rootDir() const;
    UMockdevTestbed *testbed() const { return m_testbed; }

    // Adds the device on bus 1 at the given port (sysfs name "1-<port>") and
    // device number, announces it with an "add" uevent unless quiet.
    std::unique_ptr<EmulatedUsbDevice> addUsbDevice(const EmulatedUsbDeviceSpec &spec, int port = 1,
                                                    int address = 2, bool announce = true);

private:
    UMockdevTestbed *m_testbed;
    QVector<QVector<QString>> m_added;  // the sysfs trees of the devices this bed added
};

// Announces the removal of a device (the first path of its tree) and takes its
// entries off the testbed; false when it was gone already.
bool removeDeviceTree(UMockdevTestbed *testbed, const QString &rootDir, const QVector<QString> &tree);

class EmulatedUsbDevice {
public:
    ~EmulatedUsbDevice();

    QString sysfsPath() const { return m_sysfsPath; }
    QString devNode() const { return m_devNode; }

    // The bytes of every OUT URB to this endpoint, in order (endpoint 0: the
    // data of every control transfer to the device).
    QVector<QByteArray> received(uint8_t endpoint) const;
    // When each of them arrived (steady clock, ns), in the same order.
    QVector<qint64> receivedAtNs(uint8_t endpoint) const;
    bool waitForReceived(uint8_t endpoint, int count, int timeoutMs) const;
    // One IN report for the endpoint: completes a waiting URB or the next one.
    void sendIn(uint8_t endpoint, const QByteArray &report);
    QSet<int> claimedInterfaces() const;
    int submittedUrbs(uint8_t endpoint) const;
    // The device leaves: URBs fail with ENODEV, a "remove" uevent goes out and
    // its sysfs entries go.
    void unplug();

private:
    friend class UmockdevBed;
    EmulatedUsbDevice(UMockdevTestbed *testbed, const QString &rootDir, const QVector<QString> &sysfsTree,
                      const QString &devNode, const QVector<EmulatedAnswer> &answers);
    bool attach();

    struct Urb {
        unsigned long clientAddress;
        uint8_t type;
        uint8_t endpoint;
        int length;
        int status = 0;
        QByteArray data;  // IN: what is delivered
    };
    // What umockdev's ioctl thread reaches the device through. A handle that
    // the program closes late (on its USB event thread) may still make
    // requests while the device goes: they find it gone.
    struct HandlerLink {
        std::mutex mutex;
        EmulatedUsbDevice *device;
    };
    static int onIoctl(UMockdevIoctlBase *handler, UMockdevIoctlClient *client, void *link);
    void handle(UMockdevIoctlClient *client);
    void submit(UMockdevIoctlClient *client);
    void reap(UMockdevIoctlClient *client);
    void discard(UMockdevIoctlClient *client);
    void control(UMockdevIoctlClient *client);
    void completeInLocked();
    void signalReadyLocked();
    void fillFifoLocked();

    UMockdevTestbed *m_testbed;
    QString m_rootDir;
    QString m_sysfsPath;
    QVector<QString> m_sysfsTree;  // the device, then its interfaces and HID devices
    QString m_devNode;
    QVector<EmulatedAnswer> m_answers;
    UMockdevIoctlBase *m_handler = nullptr;
    HandlerLink *m_link = nullptr;  // owned by the handler's connection
    int m_fifo = -1;
    bool m_ready = false;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    bool m_unplugged = false;
    std::deque<Urb> m_waiting;    // IN URBs without a report yet
    std::deque<Urb> m_completed;  // ready to be reaped
    std::map<uint8_t, std::deque<QByteArray>> m_inReports;
    std::map<uint8_t, QVector<QByteArray>> m_received;
    std::map<uint8_t, QVector<qint64>> m_receivedAt;
    std::map<uint8_t, int> m_submitted;
    QSet<int> m_claimed;
};

} // namespace kv::test
