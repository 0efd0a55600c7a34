/*
 * Turns the HID nodes a backend lists into a table of device records and does report transfers
 * through it. Each node is split into its top-level collections, and each collection gets a
 * made-up path in the style of Windows device interface paths; the CreateDeviceTable overloads
 * then pass different classes and filters to buildTable. Building the table opens no node. Calls
 * by index open the node, do one transfer and close it, while a handle from Open or OpenPath stays
 * open until Close. Indices hold only until the table is rebuilt or sorted. Hot-plug notices come
 * from comparing path lists, on the backend's thread.
 */
#include "devicelib/hid/hidclient.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <iostream>
#include <mutex>
#include <set>

// An interface opened for reports, or during a table build only described by
// the enumeration (device null).
struct CHidOpenDevice {
    std::unique_ptr<kvhid::HidDevice> device;
    kvhid::HidInterfaceInfo info;
    // The one collection this handle stands for; other collections of the same node share its
    // osPath.
    kvhid::HidCollectionCaps caps;
};

// One registration for device notifications: a hot-plug watch whose events are
// turned into arrivals and removals of the interfaces of one class.
class CHidNotifier : public std::enable_shared_from_this<CHidNotifier> {
public:
    CHidNotifier(std::shared_ptr<kvhid::HidBackend> backend, CHidClient::InterfaceClass interfaceClass,
                 CHidClient::NotifyRecipient recipient)
        : m_backend(std::move(backend)), m_class(interfaceClass), m_recipient(std::move(recipient))
    {
        // The baseline for the first comparison: interfaces already there at registration are not
        // announced as arrivals.
        m_present = currentPaths();
    }

    // Separate from the constructor because shared_from_this() works only once a shared_ptr owns
    // the object. Returns false when the backend can't give hot-plug events.
    bool start()
    {
        // The watch holds the notifier only weakly; a change in progress keeps it
        // alive even when the recipient unregisters from within its call.
        std::weak_ptr<CHidNotifier> weak = shared_from_this();
        m_watch = m_backend->watchHotplug([weak] {
            if (std::shared_ptr<CHidNotifier> self = weak.lock())
                self->changed();
        });
        return m_watch != nullptr;
    }

    void stop()
    {
        // Set before the watch is ended, so that a change being delivered right now stops before
        // its next event.
        m_stopped = true;
        std::unique_ptr<kvhid::HidHotplugWatch> watch;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // Only moved out under the lock; it is destroyed at the end of stop(), after the lock
            // is released. Ending a watch may join its thread, and that thread may be waiting for
            // m_mutex in changed(), so destroying it under the lock could deadlock.
            watch = std::move(m_watch);
        }
    }

private:
    std::set<std::wstring> currentPaths() const
    {
        std::set<std::wstring> paths;
        // Only entry.path is used here: entry.info points into the temporary list from
        // enumerate(), which need not outlive the call to expandInterfaces.
        for (const kvhid::HidInterfaceEntry &entry : kvhid::expandInterfaces(m_backend->enumerate(), m_class))
            paths.insert(entry.path);
        return paths;
    }

    // Runs on the watch's thread. A hot-plug event doesn't say what changed, so the interfaces are
    // listed again and compared with the last list. With m_present {A, B} and now {B, C} the
    // recipient gets (false, A), then (true, C). An event that leaves this class unchanged gives
    // no call.
    void changed()
    {
        std::set<std::wstring> now = currentPaths();
        std::vector<std::pair<bool, std::wstring>> events;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (const std::wstring &path : m_present)
                if (!now.count(path))
                    events.emplace_back(false, path);
            for (const std::wstring &path : now)
                if (!m_present.count(path))
                    events.emplace_back(true, path);
            m_present = std::move(now);
        }
        // Delivered without m_mutex, since the recipient may unregister from within its call and
        // stop() takes that mutex. The flag is read again before each event, so nothing follows
        // such a call.
        for (const auto &event : events)
            if (!m_stopped)
                m_recipient(event.first, event.second);
    }

    std::shared_ptr<kvhid::HidBackend> m_backend;
    CHidClient::InterfaceClass m_class;
    CHidClient::NotifyRecipient m_recipient;
    // Guards m_present in changed() and the hand-over of m_watch in stop().
    std::mutex m_mutex;
    std::set<std::wstring> m_present;
    std::unique_ptr<kvhid::HidHotplugWatch> m_watch;
    // Atomic because stop() sets it on the caller's thread while the watch's thread reads it
    // outside the mutex.
    std::atomic<bool> m_stopped{false};
};

namespace kvhid {
namespace {

// Gives the tail of the path, so one collection has a different path under each class and a path
// fits one class only.
const wchar_t *classGuid(CHidClient::InterfaceClass interfaceClass)
{
    switch (interfaceClass) {
    case CHidClient::InterfaceClass::Hid: return L"{4d1e55b2-f16f-11cf-88cb-001111000030}";
    case CHidClient::InterfaceClass::Mouse: return L"{378de44c-56ef-11d1-bc8c-00a0c91405dd}";
    case CHidClient::InterfaceClass::Keyboard: return L"{884b96c3-56ef-11d1-bc8c-00a0c91405dd}";
    }
    return L"";
}

// Hid takes every collection, while Mouse and Keyboard go by the top-level usage. A mouse
// collection (page 0x01, usage 0x02) is therefore listed under both Hid and Mouse, with a
// different path in each.
bool inClass(const HidCollectionCaps &caps, CHidClient::InterfaceClass interfaceClass)
{
    switch (interfaceClass) {
    case CHidClient::InterfaceClass::Hid: return true;
    case CHidClient::InterfaceClass::Mouse: return caps.usagePage == 0x01 && caps.usage == 0x02;
    case CHidClient::InterfaceClass::Keyboard: return caps.usagePage == 0x01 && caps.usage == 0x06;
    }
    return false;
}

// "/dev/hidraw3" gives "hidraw3"; a path without a slash is taken whole. Characters that separate
// the parts of an interface path become '_', so that a search for '#' or "&mi_" can't be misled by
// a node's name.
std::wstring nodeName(const std::string &osPath)
{
    const size_t slash = osPath.rfind('/');
    std::wstring name;
    for (char c : slash == std::string::npos ? osPath : osPath.substr(slash + 1))
        name += (c == '#' || c == '&' || c == '\\') ? L'_' : static_cast<wchar_t>(static_cast<unsigned char>(c));
    return name;
}

} // namespace

// The filters of CreateDeviceTable and GetAttachedPortNumber depend on this layout. Vendor 0x1234,
// product 0xabcd, interface 1, collection index 2 of 3 on /dev/hidraw3 gives
// \\?\hid#vid_1234&pid_abcd&mi_01&col03#0&hidraw3&0&0002# and then the class's tail.
std::wstring interfacePath(const HidInterfaceInfo &info, int collection, int collectionCount,
                           CHidClient::InterfaceClass interfaceClass)
{
    wchar_t head[96];
    std::swprintf(head, 96, L"\\\\?\\hid#vid_%04x&pid_%04x", info.vendorId, info.productId);
    std::wstring path = head;
    wchar_t part[32];
    // A node that isn't USB has interface number -1 and gets no "&mi_" part, so a filter that asks
    // for "&mi_00" refuses it.
    if (info.interfaceNumber >= 0) {
        std::swprintf(part, 32, L"&mi_%02d", info.interfaceNumber);
        path += part;
    }
    // The "&col" number counts from 1 and is left out for a single collection; the four-digit
    // number further on is the same index counted from 0.
    if (collectionCount > 1) {
        std::swprintf(part, 32, L"&col%02d", collection + 1);
        path += part;
    }
    std::swprintf(part, 32, L"&0&%04d#", collection);
    path += L"#0&" + nodeName(info.osPath) + part + classGuid(interfaceClass);
    return path;
}

// One entry per collection that belongs to the class. Each entry points at its node inside
// `nodes`, so that vector must outlive any use of entry.info.
std::vector<HidInterfaceEntry> expandInterfaces(const std::vector<HidInterfaceInfo> &nodes,
                                                CHidClient::InterfaceClass interfaceClass)
{
    std::vector<HidInterfaceEntry> entries;
    for (const HidInterfaceInfo &node : nodes) {
        const int count = static_cast<int>(node.collections.size());
        if (count == 0) {
            // A node whose collections are unknown still counts as a HID interface.
            if (interfaceClass == CHidClient::InterfaceClass::Hid)
                entries.push_back({interfacePath(node, 0, 1, interfaceClass), &node, HidCollectionCaps()});
            continue;
        }
        for (int c = 0; c < count; ++c)
            if (inClass(node.collections[c], interfaceClass))
                entries.push_back({interfacePath(node, c, count, interfaceClass), &node, node.collections[c]});
    }
    return entries;
}

} // namespace kvhid

namespace {

// Guards g_messageHandler, which is shared by all clients of the process.
std::mutex g_messageMutex;
CHidClient::MessageBoxHandler g_messageHandler;

// wcsncpy writes no terminator when the source fills the space, so the last element is set by
// hand. A capacity of 64 keeps at most 63 characters; capacity must be at least 1.
void copyText(wchar_t *target, size_t capacity, const wchar_t *source)
{
    std::wcsncpy(target, source, capacity - 1);
    target[capacity - 1] = 0;
}

bool contains(const std::wstring &path, const wchar_t *part)
{
    return path.find(part) != std::wstring::npos;
}

// Returns the position of the first match, or -1. The position becomes the record's matchIndex, so
// the order of the caller's list decides the order DevicesSorting makes.
int matchId(const SUsbId *ids, int idCount, const HidAttributes &attributes)
{
    if (!ids)
        return -1;
    for (int i = 0; i < idCount; ++i)
        if (ids[i].vid == attributes.VendorID && ids[i].pid == attributes.ProductID)
            return i;
    return -1;
}

int matchRelease(const unsigned short *releases, int count, unsigned short release)
{
    if (!releases)
        return -1;
    for (int i = 0; i < count; ++i)
        if (releases[i] == release)
            return i;
    return -1;
}

void appendLimited(std::wstring &text, const std::wstring &part, size_t limit)
{
    // Must come before the subtraction below: the sizes are unsigned, and a text longer than the
    // limit would make the difference wrap.
    if (text.size() >= limit)
        return;
    // The part that crosses the limit is cut, not dropped: with 2040 characters and a limit of
    // 2047, a part of 20 adds its first 7.
    text.append(part, 0, std::min(part.size(), limit - text.size()));
}

} // namespace

// Without a backend of its own the client uses the process's shared one. The table has its full
// size from the start: records are written into slots and m_count says how many are in use.
CHidClient::CHidClient(Revision revision, std::shared_ptr<kvhid::HidBackend> backend)
    : m_revision(revision),
      m_backend(backend ? std::move(backend) : kvhid::defaultHidBackend()),
      m_table(kMaxDevices)
{
    // While this is false, buildTable leaves the table empty without asking the backend.
    m_ready = m_backend->init();
}

CHidClient::~CHidClient() = default;

// A copy has its own table but shares the backend and any running notifier, so stopping the
// notifier through one copy ends it for both.
CHidClient::CHidClient(const CHidClient &other) = default;

CHidClient &CHidClient::operator=(const CHidClient &other) = default;

// Loads nothing itself: the answer is whether the backend initialises.
int CHidClient::LoadDll()
{
    return m_backend->init() ? 1 : 0;
}

// Fills the table in the backend's order with the entries that pass both filters, and returns 1 if
// there is at least one. The attribute filter returns the match index, or a negative number to
// refuse. The limit on examined entries applies before the filters, so a matching interface beyond
// it is not found even when the table has room.
int CHidClient::buildTable(InterfaceClass interfaceClass, const PathFilter &pathFilter,
                           const AttributeFilter &attributeFilter)
{
    // Reset before the early return, so a failed build leaves no records of the previous table in
    // use.
    m_count = 0;
    if (!m_ready)
        return 0;
    // Kept for startNotifier: notifications cover the class of the table built last.
    m_interfaceClass = interfaceClass;
    const std::vector<kvhid::HidInterfaceInfo> nodes = m_backend->enumerate();
    const std::vector<kvhid::HidInterfaceEntry> entries = kvhid::expandInterfaces(nodes, interfaceClass);
    // At most 127 interfaces of the class are examined, however many exist.
    const size_t examined = std::min<size_t>(entries.size(), kMaxDevices);
    for (size_t i = 0; i < examined; ++i) {
        const kvhid::HidInterfaceEntry &entry = entries[i];
        if (!pathFilter(entry.path))
            continue;
        HidAttributes attributes;
        attributes.VendorID = entry.info->vendorId;
        attributes.ProductID = entry.info->productId;
        attributes.VersionNumber = entry.info->release;
        const int matchIndex = attributeFilter(attributes, entry.caps);
        if (matchIndex < 0)
            continue;
        // The enumeration already describes the interface: nothing is opened.
        CHidOpenDevice described{nullptr, *entry.info, entry.caps};
        // With a null device the texts come from the enumeration. Everything needed is copied into
        // the record, so `described` may go at the end of this round.
        AddDeviceInformation(&described, entry.path.c_str(), &attributes, static_cast<unsigned short>(matchIndex));
    }
    return m_count > 0 ? 1 : 0;
}

// Vendor and product both 0 select every interface of the class; a single 0 is compared like any
// other id. Only the value 1 selects the mouse class. All matches get index 0, so sorting orders
// them by release alone.
int CHidClient::CreateDeviceTable(unsigned short vid, unsigned short pid, int useMouseClass)
{
    return buildTable(useMouseClass == 1 ? InterfaceClass::Mouse : InterfaceClass::Hid,
                      [](const std::wstring &) { return true; },
                      [vid, pid](const HidAttributes &a, const kvhid::HidCollectionCaps &) {
                          const bool all = vid == 0 && pid == 0;
                          // The || binds tighter than the ?:, so this reads as (all or ids equal)
                          // ? 0 : -1.
                          return all || (a.VendorID == vid && a.ProductID == pid) ? 0 : -1;
                      });
}

int CHidClient::CreateDeviceTable(const SUsbId *ids, int idCount)
{
    const bool older = m_revision == Revision::Older;
    // The comparison with `older` turns the path test round: Older refuses the third collection of
    // interface 1 and takes the rest, any other revision takes that collection only.
    return buildTable(older ? InterfaceClass::Mouse : InterfaceClass::Hid,
                      [older](const std::wstring &path) { return contains(path, L"&mi_01&col03") != older; },
                      [ids, idCount](const HidAttributes &a, const kvhid::HidCollectionCaps &) {
                          return matchId(ids, idCount, a);
                      });
}

// Both release bounds are inclusive, and a minimum above the maximum matches nothing.
int CHidClient::CreateDeviceTable(const SUsbId *ids, int idCount, unsigned short minRelease,
                                  unsigned short maxRelease, int useMouseClass, int)
{
    // Only first interfaces pass, so the first-interface-only flag changes nothing.
    return buildTable(useMouseClass == 1 ? InterfaceClass::Mouse : InterfaceClass::Hid,
                      [](const std::wstring &path) {
                          return contains(path, L"&mi_00") && !contains(path, L"&mi_01&col03");
                      },
                      [=](const HidAttributes &a, const kvhid::HidCollectionCaps &) {
                          if (a.VersionNumber < minRelease || a.VersionNumber > maxRelease)
                              return -1;
                          return matchId(ids, idCount, a);
                      });
}

int CHidClient::CreateDeviceTable(const SUsbId *ids, int idCount, unsigned short minRelease,
                                  unsigned short maxRelease, unsigned short releaseFamily, int useKeyboardClass)
{
    return buildTable(useKeyboardClass != 0 ? InterfaceClass::Keyboard : InterfaceClass::Mouse,
                      [](const std::wstring &path) { return !contains(path, L"&mi_01&col03"); },
                      [=](const HidAttributes &a, const kvhid::HidCollectionCaps &) {
                          // The high byte alone decides the family, and a family match passes
                          // whatever the range. With releaseFamily 0x0200, release 0x0213 passes,
                          // while 0x0305 must lie between minRelease and maxRelease.
                          const bool family = (a.VersionNumber >> 8) == (releaseFamily >> 8);
                          const bool inRange = a.VersionNumber >= minRelease && a.VersionNumber <= maxRelease;
                          if (!family && !inRange)
                              return -1;
                          return matchId(ids, idCount, a);
                      });
}

int CHidClient::CreateDeviceTable(const SUsbId *ids, int idCount, const unsigned short *releases, int releaseCount)
{
    return buildTable(InterfaceClass::Mouse,
                      [](const std::wstring &path) { return !contains(path, L"&mi_01&col03"); },
                      [=](const HidAttributes &a, const kvhid::HidCollectionCaps &) {
                          // The release list only admits or refuses; the match index comes from
                          // the id list.
                          if (matchRelease(releases, releaseCount, a.VersionNumber) < 0)
                              return -1;
                          return matchId(ids, idCount, a);
                      });
}

// No vendor or product id is checked here: the release alone identifies the device, and its place
// in the list becomes the match index.
int CHidClient::CreateDeviceTable(const unsigned short *releases, int releaseCount, int useMouseClass, int)
{
    const bool mouse = useMouseClass != 0;
    return buildTable(mouse ? InterfaceClass::Mouse : InterfaceClass::Keyboard,
                      [](const std::wstring &) { return true; },
                      [=](const HidAttributes &a, const kvhid::HidCollectionCaps &caps) {
                          // The length 9 includes the report-id byte, so it means 8 bytes of data.
                          // Where the descriptor couldn't be read these fields stay 0, and the
                          // mouse interface is refused.
                          if (mouse && (caps.inputButtonCaps < 1 || caps.featureReportByteLength != 9))
                              return -1;
                          return matchRelease(releases, releaseCount, a.VersionNumber);
                      });
}

// Appends one record, or returns 0 when the table is full or an argument is null. The device need
// not be open: readString falls back to the texts in its info.
int CHidClient::AddDeviceInformation(HidHandle device, const wchar_t *path, const HidAttributes *attributes,
                                     unsigned short matchIndex)
{
    if (m_count >= kMaxDevices)
        return 0;
    if (!device || !path || !attributes)
        return 0;
    Record &record = m_table[m_count];
    copyText(record.path, kPathLength, path);
    copyText(record.product, kStringLength, Id2ProductString(device));
    copyText(record.manufacturer, kStringLength, Id2ManufactureString(device));
    copyText(record.serial, kStringLength, GetSerialNumberString(device));
    std::swprintf(record.idText, kIdTextLength, L"VID=%04X, PID=%04X", attributes->VendorID, attributes->ProductID);
    record.bcdDevice = attributes->VersionNumber;
    record.vid = attributes->VendorID;
    record.pid = attributes->ProductID;
    record.matchIndex = matchIndex;
    // record.path is made up by interfacePath and no node has that name; openRecord needs the
    // backend's own path.
    record.osPath = device->info.osPath;
    record.caps = device->caps;
    // Raised last, once the slot is filled.
    ++m_count;
    return 1;
}

// Orders by match index, then by release: (1, 0x0100), (0, 0x0200), (0, 0x0100) becomes (0,
// 0x0100), (0, 0x0200), (1, 0x0100). Records equal in both have no fixed order. Sorting moves
// records between slots, so indices and text pointers fetched earlier may then mean another
// device. Older keeps the enumeration order.
int CHidClient::DevicesSorting()
{
    if (m_revision == Revision::Older)
        return 1;
    std::sort(m_table.begin(), m_table.begin() + m_count, [](const Record &a, const Record &b) {
        if (a.matchIndex != b.matchIndex)
            return a.matchIndex < b.matchIndex;
        return a.bcdDevice < b.bcdDevice;
    });
    return 1;
}

// The text getters return pointers into the table, so their contents change when it is rebuilt or
// sorted. A bad index gives null here, and 0xFFFF from the number getters.
const wchar_t *CHidClient::GetDevice(int index) const { return validIndex(index) ? m_table[index].path : nullptr; }
const wchar_t *CHidClient::GetDeviceName(int index) const { return validIndex(index) ? m_table[index].product : nullptr; }
const wchar_t *CHidClient::GetVendorName(int index) const { return validIndex(index) ? m_table[index].manufacturer : nullptr; }
const wchar_t *CHidClient::GetSerialNumber(int index) const { return validIndex(index) ? m_table[index].serial : nullptr; }
const wchar_t *CHidClient::GetDeviceID(int index) const { return validIndex(index) ? m_table[index].idText : nullptr; }
unsigned short CHidClient::GetDeviceVID(int index) const { return validIndex(index) ? m_table[index].vid : 0xFFFF; }
unsigned short CHidClient::GetDevicePID(int index) const { return validIndex(index) ? m_table[index].pid : 0xFFFF; }
unsigned short CHidClient::GetDeviceVer(int index) const { return validIndex(index) ? m_table[index].bcdDevice : 0xFFFF; }
int CHidClient::GetRecognizedDevices() const { return m_count; }

// Reads the one character after the second '#' as a digit. Paths made by interfacePath have "#0&"
// there and so give 0; a path with fewer than two '#' gives -1.
int CHidClient::GetAttachedPortNumber(const wchar_t *path) const
{
    if (!path)
        return -1;
    const wchar_t *first = std::wcschr(path, L'#');
    if (!first)
        return -1;
    const wchar_t *second = std::wcschr(first + 1, L'#');
    if (!second)
        return -1;
    return static_cast<int>(second[1]) - static_cast<int>(L'0');
}

int CHidClient::GetAttachedPortNumber(int index) const
{
    return validIndex(index) ? GetAttachedPortNumber(m_table[index].path) : -1;
}

// The text lives in a buffer of this client and is overwritten by the next call.
const wchar_t *CHidClient::Id2String(unsigned short vid, unsigned short pid)
{
    std::swprintf(m_idScratch, kStringLength, L"VID=%04X, PID=%04X", vid, pid);
    return m_idScratch;
}

// Never returns null: a missing device or text leaves a single space. An open device is asked
// directly, one that is only described answers from its enumeration data.
const wchar_t *CHidClient::readString(HidHandle device, kvhid::HidString kind, wchar_t *scratch)
{
    // Clears what an earlier, longer text left behind.
    std::fill(scratch, scratch + kStringLength, L'\0');
    scratch[0] = L' ';
    if (!device)
        return scratch;
    std::wstring text;
    bool given = false;
    if (device->device) {
        given = device->device->getString(kind, text);
    } else {
        switch (kind) {
        case kvhid::HidString::Product: text = device->info.product; break;
        case kvhid::HidString::Manufacturer: text = device->info.manufacturer; break;
        case kvhid::HidString::Serial: text = device->info.serial; break;
        }
        given = !text.empty();
    }
    // The request buffer holds 128 bytes: at most 63 characters and a terminator.
    if (given && !text.empty())
        copyText(scratch, 64, text.c_str());
    return scratch;
}

// Each kind of text has a buffer of its own, so product, manufacturer and serial can be held
// together; a second call for the same kind overwrites the first.
const wchar_t *CHidClient::Id2ProductString(HidHandle device)
{
    return readString(device, kvhid::HidString::Product, m_productScratch);
}

const wchar_t *CHidClient::Id2ManufactureString(HidHandle device)
{
    return readString(device, kvhid::HidString::Manufacturer, m_manufacturerScratch);
}

const wchar_t *CHidClient::GetSerialNumberString(HidHandle device)
{
    return readString(device, kvhid::HidString::Serial, m_serialScratch);
}

int CHidClient::IsQuorinProduct(unsigned short vid, unsigned short) const
{
    return vid == 0x12CF ? 1 : 0;
}

// Page 0 with usage 0 marks a collection nothing is known about, as expandInterfaces gives for a
// node without collections, so it matches no request.
int CHidClient::HaveHIDUsage(HidHandle device, unsigned short usage, unsigned short usagePage) const
{
    // The usage is known even where the descriptor could not be read.
    if (!device || (device->caps.usagePage == 0 && device->caps.usage == 0))
        return 0;
    return device->caps.usage == usage && device->caps.usagePage == usagePage ? 1 : 0;
}

// The length must be exact and include the report-id byte: 8 data bytes are asked for as 9. At
// least one input button capability is needed too.
int CHidClient::IsSupportFeatureReport(HidHandle device, unsigned short length) const
{
    if (!device || !device->caps.known)
        return 0;
    return device->caps.inputButtonCaps > 0 && device->caps.featureReportByteLength == length ? 1 : 0;
}

// The caller owns the result and must give it to Close. The info is taken by value because the
// list it comes from may be gone while the handle lives.
HidHandle CHidClient::openNode(kvhid::HidInterfaceInfo info, const kvhid::HidCollectionCaps &caps)
{
    std::unique_ptr<kvhid::HidDevice> device = m_backend->open(info.osPath);
    if (!device)
        return kInvalidHidHandle;
    return new CHidOpenDevice{std::move(device), std::move(info), caps};
}

HidHandle CHidClient::openRecord(int index)
{
    if (!validIndex(index))
        return kInvalidHidHandle;
    const Record &record = m_table[index];
    // The texts stay empty here; the handle has an open device, so readString asks that instead.
    kvhid::HidInterfaceInfo info;
    info.osPath = record.osPath;
    info.vendorId = record.vid;
    info.productId = record.pid;
    info.release = record.bcdDevice;
    return openNode(std::move(info), record.caps);
}

HidHandle CHidClient::Open(int index)
{
    return openRecord(index);
}

// Looks in the table first, which saves an enumeration, then among all interfaces now present. The
// comparison is exact, so the hex digits must be lower case as interfacePath writes them.
HidHandle CHidClient::OpenPath(const wchar_t *path)
{
    if (!path || !*path)
        return kInvalidHidHandle;
    for (int i = 0; i < m_count; ++i)
        if (std::wcscmp(m_table[i].path, path) == 0)
            return openRecord(i);
    const std::vector<kvhid::HidInterfaceInfo> nodes = m_backend->enumerate();
    // The tail of a path depends on the class, so each class has to be expanded to find it.
    for (InterfaceClass c : {InterfaceClass::Hid, InterfaceClass::Mouse, InterfaceClass::Keyboard}) {
        for (const kvhid::HidInterfaceEntry &entry : kvhid::expandInterfaces(nodes, c))
            if (entry.path == path)
                return openNode(*entry.info, entry.caps);
    }
    return kInvalidHidHandle;
}

// The buffer must hold 256 bytes. A time-out and an error both give 0; ReadInput tells them apart.
unsigned long CHidClient::Read(HidHandle device, void *buffer)
{
    if (!device || !device->device || !buffer)
        return 0;
    const int n = device->device->readInput(static_cast<uint8_t *>(buffer), 256, m_inputTimeoutMs);
    return n > 0 ? static_cast<unsigned long>(n) : 0;
}

// Deleting the handle also destroys its device, which closes the node. The handle must not be used
// afterwards.
int CHidClient::Close(HidHandle device)
{
    if (!device)
        return 0;
    delete device;
    return 1;
}

void CHidClient::reportOpenFailure(int index) const
{
    if (m_revision != Revision::Older || !validIndex(index))
        return;
    ShowMessage(m_table[index].path, L"Open failed");
}

// Opens the record's node for one transfer and closes it again. Returns what io returned, or -1
// when the node couldn't be opened. The flag lets Write, Read and ReadInputReport tell of a failed
// open, while the feature report calls stay silent.
int CHidClient::recordIo(int index, bool tellOpenFailure, const RecordIo &io)
{
    HidHandle device = openRecord(index);
    if (!device) {
        if (tellOpenFailure)
            reportOpenFailure(index);
        return -1;
    }
    // openNode gives a handle only with an open device, so the pointer is not null here.
    const int n = io(*device->device);
    Close(device);
    return n;
}

// Sends a feature report, not an output report. The result is 1 for any count from 0 up, so a
// short transfer isn't told apart.
int CHidClient::Write(int index, void *report, unsigned long length)
{
    if (!report)
        return 0;
    const auto *bytes = static_cast<const uint8_t *>(report);
    return recordIo(index, true, [&](kvhid::HidDevice &d) { return d.sendFeatureReport(bytes, length); }) >= 0 ? 1 : 0;
}

// Fetches a feature report; input reports come through ReadInputReport. With hidapi the first byte
// must hold the report id on entry.
int CHidClient::Read(int index, void *report, unsigned long length)
{
    if (!report)
        return 0;
    auto *bytes = static_cast<uint8_t *>(report);
    return recordIo(index, true, [&](kvhid::HidDevice &d) { return d.getFeatureReport(bytes, length); }) >= 0 ? 1 : 0;
}

// On entry length is the room in the buffer, on success the bytes read. After a time-out or a
// failure it keeps its value and the result is 0.
int CHidClient::ReadInputReport(int index, void *buffer, unsigned long &length)
{
    if (!buffer)
        return 0;
    auto *bytes = static_cast<uint8_t *>(buffer);
    const int n = recordIo(index, true, [&](kvhid::HidDevice &d) { return d.readInput(bytes, length, m_inputTimeoutMs); });
    if (n <= 0)
        return 0;
    length = static_cast<unsigned long>(n);
    return 1;
}

// The device's answer is reported as it is: a refused report is a failure.
int CHidClient::SetFeatureReport(int index, unsigned char *report, int length)
{
    if (!report || length <= 0)
        return 0;
    // Converted only after the check above, since a negative length would become a huge size_t.
    const size_t n = static_cast<size_t>(length);
    return recordIo(index, false, [&](kvhid::HidDevice &d) { return d.sendFeatureReport(report, n); }) >= 0 ? 1 : 0;
}

int CHidClient::GetFeatureReport(int index, unsigned char *report, int length)
{
    if (!report || length <= 0)
        return 0;
    const size_t n = static_cast<size_t>(length);
    return recordIo(index, false, [&](kvhid::HidDevice &d) { return d.getFeatureReport(report, n); }) >= 0 ? 1 : 0;
}

// Works on an open handle, so several transfers can share one open. A handle without a device is
// refused.
int CHidClient::SendFeature(HidHandle device, const unsigned char *report, size_t length)
{
    if (!device || !device->device || !report || length == 0)
        return 0;
    return device->device->sendFeatureReport(report, length) >= 0 ? 1 : 0;
}

int CHidClient::GetFeature(HidHandle device, unsigned char *report, size_t length)
{
    if (!device || !device->device || !report || length == 0)
        return 0;
    return device->device->getFeatureReport(report, length) >= 0 ? 1 : 0;
}

// Unlike its neighbours this passes on the device's count: bytes read, 0 on time-out, -1 on an
// error or a bad argument.
int CHidClient::ReadInput(HidHandle device, unsigned char *buffer, size_t length, int timeoutMs)
{
    if (!device || !device->device || !buffer || length == 0)
        return -1;
    return device->device->readInput(buffer, length, timeoutMs);
}

// The new notifier is stored only once its watch runs; on failure m_notification is left as it
// was, for the caller to deal with.
bool CHidClient::startNotifier(const NotifyRecipient &recipient)
{
    auto notifier = std::make_shared<CHidNotifier>(m_backend, m_interfaceClass, recipient);
    if (!notifier->start())
        return false;
    m_notification = std::move(notifier);
    return true;
}

void CHidClient::stopNotifier()
{
    if (!m_notification)
        return;
    // Dropping the pointer alone would not do: a change in progress holds the notifier through its
    // own shared_ptr and would go on calling the recipient.
    m_notification->stop();
    m_notification.reset();
}

// A failed start also drops an earlier registration.
int CHidClient::RegisterNotify(NotifyRecipient recipient)
{
    if (!recipient)
        return 0;
    if (!startNotifier(recipient)) {
        m_notification.reset();
        return 0;
    }
    // Remembered for RecoverRegisterNotify, and only after success. startNotifier made its own
    // copy, so the recipient can be moved now.
    m_notifyWindow = std::move(recipient);
    return 1;
}

// Forgets the recipient as well, so a later RecoverRegisterNotify has nothing to start.
int CHidClient::UnRegisterNotify()
{
    if (!m_notification)
        return 0;
    stopNotifier();
    m_notifyWindow = nullptr;
    return 1;
}

// Doesn't store the recipient: RecoverRegisterNotify still goes back to the one given to
// RegisterNotify. An empty recipient just ends the current notifications and gives 0.
int CHidClient::ReRegisterNotify(NotifyRecipient recipient)
{
    stopNotifier();
    if (!recipient)
        return 0;
    return startNotifier(recipient) ? 1 : 0;
}

// Starts afresh with the stored recipient, and counts as success when there is none. The new
// notifier takes a new baseline, so changes made while none was running are not announced.
int CHidClient::RecoverRegisterNotify()
{
    stopNotifier();
    if (!m_notifyWindow)
        return 1;
    return startNotifier(m_notifyWindow) ? 1 : 0;
}

// Kind 0 joins the lists of kinds 1, 2 and 3, and kind 4 gives a block of details per record. The
// whole text is cut at kTextLimit, so late records may be missing or cut short.
std::wstring CHidClient::CurrentTableText(int kind) const
{
    constexpr size_t kTextLimit = 16383;    // 16384 with the terminator
    constexpr size_t kEntryLimit = 2047;    // 2048 with the terminator
    std::wstring text;
    auto paths = [&] {
        appendLimited(text, L"All Hid Interface:\n", kTextLimit);
        for (int i = 0; i < m_count; ++i)
            appendLimited(text, std::wstring(m_table[i].path) + L"\n", kTextLimit);
    };
    auto products = [&] {
        appendLimited(text, L"All Hid Device:\n", kTextLimit);
        for (int i = 0; i < m_count; ++i)
            appendLimited(text, std::wstring(m_table[i].product) + L"\n", kTextLimit);
    };
    auto ids = [&] {
        for (int i = 0; i < m_count; ++i)
            appendLimited(text, L"Device: " + std::wstring(m_table[i].idText) + L"\n", kTextLimit);
    };
    switch (kind) {
    case 0: paths(); products(); ids(); break;
    case 1: paths(); break;
    case 2: products(); break;
    case 3: ids(); break;
    case 4:
        for (int i = 0; i < m_count; ++i) {
            const Record &r = m_table[i];
            // A 16-bit value has at most four hex digits, so it fits; 0x0213 prints as "213".
            wchar_t version[8];
            std::swprintf(version, 8, L"%x", r.bcdDevice);
            std::wstring entry;
            appendLimited(entry, L"[" + std::to_wstring(i) + L"] Device: " + r.idText + L"\n      Product="
                                 + r.product + L"\n      Manufacture=" + r.manufacturer
                                 + L"\n      VersionNumber=" + version + L"\n",
                          kEntryLimit);
            // Each block was cut to kEntryLimit on its own first, so one record can't use up the
            // room of the whole text.
            appendLimited(text, entry, kTextLimit);
        }
        break;
    default: text = L"No Slection"; break;
    }
    return text;
}

void CHidClient::ShowCurrentTable(int kind) const
{
    ShowMessage(CurrentTableText(kind), L"HID DEVICE LIST");
}

// One handler serves the whole process; an empty one brings back the output to wcerr.
void CHidClient::SetMessageBoxHandler(MessageBoxHandler handler)
{
    std::lock_guard<std::mutex> lock(g_messageMutex);
    g_messageHandler = std::move(handler);
}

// The handler is copied under the lock and called without it, so it may show another message or
// set a new handler without deadlock.
void CHidClient::ShowMessage(const std::wstring &text, const std::wstring &title)
{
    MessageBoxHandler handler;
    {
        std::lock_guard<std::mutex> lock(g_messageMutex);
        handler = g_messageHandler;
    }
    if (handler) {
        handler(text, title);
        return;
    }
    std::wcerr << title << L": " << text << std::endl;
}
