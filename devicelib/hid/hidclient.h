// CHidClient: the table of HID interfaces of one interface class that pass a
// filter, with feature-report, input-report and notification operations on a
// record by its index.
//
// On Linux the interfaces come from the HID backend (hidbackend.h). Every
// top-level collection of a HID node is one interface, named in the host's
// usual form so that path filters work unchanged:
//   \\?\hid#vid_264a&pid_1024&mi_01&col03#0&<node>&0&0002#{<class guid>}
// "&mi_NN" is the USB interface number, "&colNN" the 1-based collection index
// (only where the node has more than one top-level collection). The interface
// classes: HID = every collection, mouse = Generic Desktop/Mouse collections,
// keyboard = Generic Desktop/Keyboard collections.
//
// Two revisions exist: Revision::Current (the mouse libraries) and
// Revision::Older (the older device library), which differ in the (ids, count)
// table build, in sorting and in telling the user about a failed open.
//
// Not thread-safe: one instance is used from one thread at a time, and the
// string scratch buffers are valid only until the next call of the same kind.
#pragma once

#include "devicelib/hid/hidbackend.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SUsbId {
    unsigned short vid;
    unsigned short pid;
};

struct HidAttributes {
    unsigned short VendorID = 0;
    unsigned short ProductID = 0;
    unsigned short VersionNumber = 0;
};

// An open (or, during a table build, only described) HID interface.
struct CHidOpenDevice;
using HidHandle = CHidOpenDevice *;
constexpr HidHandle kInvalidHidHandle = nullptr;

class CHidNotifier;

class CHidClient {
public:
    enum class Revision { Current, Older };
    enum class InterfaceClass { Hid, Mouse, Keyboard };

    static constexpr int kMaxDevices = 127;
    static constexpr int kPathLength = 1024;
    static constexpr int kStringLength = 128;
    static constexpr int kIdTextLength = 256;

    // Receives the arrival (true) or removal (false) of an interface of the
    // class in use, with its path. Called on the hot-plug watch's thread.
    using NotifyRecipient = std::function<void(bool arrived, const std::wstring &path)>;
    // Shows a message to the user (the host's message box; by default a line on stderr).
    using MessageBoxHandler = std::function<void(const std::wstring &text, const std::wstring &title)>;

    explicit CHidClient(Revision revision = Revision::Current,
                        std::shared_ptr<kvhid::HidBackend> backend = nullptr);
    virtual ~CHidClient();
    CHidClient(const CHidClient &other);
    CHidClient &operator=(const CHidClient &other);

    int LoadDll();

    // Table builds: 1 when the table holds at least one record afterwards.
    int CreateDeviceTable(unsigned short vid, unsigned short pid, int useMouseClass);
    int CreateDeviceTable(const SUsbId *ids, int idCount);
    int CreateDeviceTable(const SUsbId *ids, int idCount, unsigned short minRelease,
                          unsigned short maxRelease, int useMouseClass, int firstInterfaceOnly);
    int CreateDeviceTable(const SUsbId *ids, int idCount, unsigned short minRelease,
                          unsigned short maxRelease, unsigned short releaseFamily, int useKeyboardClass);
    int CreateDeviceTable(const SUsbId *ids, int idCount, const unsigned short *releases, int releaseCount);
    int CreateDeviceTable(const unsigned short *releases, int releaseCount, int useMouseClass, int ignored);
    int AddDeviceInformation(HidHandle device, const wchar_t *path, const HidAttributes *attributes,
                             unsigned short matchIndex);
    int DevicesSorting();

    // Record accessors: null, or 0xFFFF for the numbers, outside 0..count-1.
    const wchar_t *GetDevice(int index) const;
    const wchar_t *GetDeviceName(int index) const;
    const wchar_t *GetVendorName(int index) const;
    const wchar_t *GetSerialNumber(int index) const;
    const wchar_t *GetDeviceID(int index) const;
    unsigned short GetDeviceVID(int index) const;
    unsigned short GetDevicePID(int index) const;
    unsigned short GetDeviceVer(int index) const;
    int GetRecognizedDevices() const;
    int GetAttachedPortNumber(const wchar_t *path) const;
    int GetAttachedPortNumber(int index) const;

    const wchar_t *Id2String(unsigned short vid, unsigned short pid);
    const wchar_t *Id2ProductString(HidHandle device);
    const wchar_t *Id2ManufactureString(HidHandle device);
    const wchar_t *GetSerialNumberString(HidHandle device);
    int IsQuorinProduct(unsigned short vid, unsigned short pid) const;
    int HaveHIDUsage(HidHandle device, unsigned short usage, unsigned short usagePage) const;
    int IsSupportFeatureReport(HidHandle device, unsigned short length) const;

    // Device I/O. Each by-index operation opens the interface afresh and closes
    // it before returning. An empty table fails (no rebuild from every HID
    // interface of the machine).
    HidHandle Open(int index);
    // Opens an interface by its path: a record of the table, or any present
    // interface of any class when the table does not hold it.
    HidHandle OpenPath(const wchar_t *path);
    unsigned long Read(HidHandle device, void *buffer);   // one input report, at most 256 bytes
    int Close(HidHandle device);
    int Write(int index, void *report, unsigned long length);
    int Read(int index, void *report, unsigned long length);
    int ReadInputReport(int index, void *buffer, unsigned long &length);
    int SetFeatureReport(int index, unsigned char *report, int length);
    int GetFeatureReport(int index, unsigned char *report, int length);
    // A feature report on an interface that is already open: 1 when the device took
    // (or answered) it, else 0.
    int SendFeature(HidHandle device, const unsigned char *report, size_t length);
    int GetFeature(HidHandle device, unsigned char *report, size_t length);
    // One input report with a time-out: bytes read, 0 on time-out, -1 when the
    // device failed or is gone.
    int ReadInput(HidHandle device, unsigned char *buffer, size_t length, int timeoutMs);

    // Device notifications for the interface class in use at the time of the call.
    int RegisterNotify(NotifyRecipient recipient);
    int UnRegisterNotify();
    int ReRegisterNotify(NotifyRecipient recipient);
    int RecoverRegisterNotify();

    void ShowCurrentTable(int kind) const;
    std::wstring CurrentTableText(int kind) const;

    // Linux additions.
    Revision revision() const { return m_revision; }
    InterfaceClass interfaceClass() const { return m_interfaceClass; }
    // Time-out of the input-report reads, in milliseconds (every read ends).
    void SetInputTimeout(int milliseconds) { m_inputTimeoutMs = milliseconds; }
    static void SetMessageBoxHandler(MessageBoxHandler handler);
    static void ShowMessage(const std::wstring &text, const std::wstring &title);

private:
    struct Record {
        wchar_t path[kPathLength];
        wchar_t product[kStringLength];
        wchar_t manufacturer[kStringLength];
        wchar_t serial[kStringLength];
        wchar_t idText[kIdTextLength];
        unsigned short bcdDevice;
        unsigned short vid;
        unsigned short pid;
        unsigned short matchIndex;
        std::string osPath;
        kvhid::HidCollectionCaps caps;
    };
    using PathFilter = std::function<bool(const std::wstring &path)>;
    // Returns the match index, or -1 when the interface does not pass.
    using AttributeFilter = std::function<int(const HidAttributes &attributes, const kvhid::HidCollectionCaps &caps)>;

    // One report operation on an open device: bytes transferred, or -1.
    using RecordIo = std::function<int(kvhid::HidDevice &device)>;

    int buildTable(InterfaceClass interfaceClass, const PathFilter &pathFilter,
                   const AttributeFilter &attributeFilter);
    bool validIndex(int index) const { return index >= 0 && index < m_count; }
    HidHandle openNode(kvhid::HidInterfaceInfo info, const kvhid::HidCollectionCaps &caps);
    HidHandle openRecord(int index);
    void reportOpenFailure(int index) const;
    // Opens record index afresh, runs io on it and closes it: io's result, or
    // -1 when the record cannot be opened (told to the user where tellOpenFailure).
    int recordIo(int index, bool tellOpenFailure, const RecordIo &io);
    // Replaces the present registration by one for recipient; false when the
    // watch cannot start (the present one is then kept).
    bool startNotifier(const NotifyRecipient &recipient);
    void stopNotifier();
    const wchar_t *readString(HidHandle device, kvhid::HidString kind, wchar_t *scratch);

    Revision m_revision;
    std::shared_ptr<kvhid::HidBackend> m_backend;
    int m_count = 0;
    std::vector<Record> m_table;
    InterfaceClass m_interfaceClass = InterfaceClass::Mouse;
    std::shared_ptr<CHidNotifier> m_notification;
    NotifyRecipient m_notifyWindow;
    bool m_ready = false;
    int m_inputTimeoutMs = 1000;

    wchar_t m_idScratch[kStringLength] = {};
    wchar_t m_productScratch[kStringLength] = {};
    wchar_t m_manufacturerScratch[kStringLength] = {};
    wchar_t m_serialScratch[kStringLength] = {};
};

namespace kvhid {

// The host's form of an interface path for one collection of a HID node
// (collection is the 0-based index; collectionCount the node's total).
std::wstring interfacePath(const HidInterfaceInfo &info, int collection, int collectionCount,
                           CHidClient::InterfaceClass interfaceClass);

// Every interface of the class among the given nodes, in enumeration order.
struct HidInterfaceEntry {
    std::wstring path;
    const HidInterfaceInfo *info;
    HidCollectionCaps caps;
};
std::vector<HidInterfaceEntry> expandInterfaces(const std::vector<HidInterfaceInfo> &nodes,
                                                CHidClient::InterfaceClass interfaceClass);

} // namespace kvhid
