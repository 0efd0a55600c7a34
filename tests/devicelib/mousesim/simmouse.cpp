/*
 * Simulates a mouse as two HID nodes on the fake backend, a pointer and a vendor interface.
 * Feature reports written to the vendor node change a flat memory, the macros or the firmware
 * blocks and prepare a reply that the next read fetches; the pointer node just counts boot
 * commands. Reports are logged for the tests. One mutex guards this state, because the code under
 * test may call in from its own threads while a test inspects the mouse.
 */
#include "simmouse.h"

#include <algorithm>

namespace kvtest {

using kvhid::FakeHidBackend;

SimMouse::SimMouse(FakeHidBackend &backend, uint16_t pid, std::string prefix, uint16_t release)
    : m_backend(backend), m_pid(pid), m_prefix(std::move(prefix)), m_release(release)
{
    // The memory is filled before the nodes appear, so whoever finds the mouse can read valid
    // profiles at once. Each profile carries its index as marker.
    for (int p = 0; p < 6; ++p)
        setProfile(p, validImage(static_cast<uint8_t>(p)));
    memory[0x19] = 0x60;
    install(release);
}

SimMouse::~SimMouse()
{
    unplug();
}

// The release number is a parameter because boot mode presents the same mouse with another one.
void SimMouse::install(uint16_t release)
{
    kvhid::HidInterfaceInfo pointer;
    pointer.osPath = pointerNode();
    pointer.vendorId = 0x264A;
    pointer.productId = m_pid;
    pointer.release = release;
    pointer.product = L"Gaming Mouse";
    pointer.manufacturer = L"Kv";
    pointer.interfaceNumber = 0;
    pointer.collections = {FakeHidBackend::collection(0x01, 0x02, 1)};
    // Starts as a copy, so IDs, release and strings match those of the pointer node; path,
    // interface number and collections are then replaced.
    kvhid::HidInterfaceInfo vendor = pointer;
    vendor.osPath = vendorNode();
    vendor.interfaceNumber = 1;
    vendor.collections = {FakeHidBackend::collection(0x01, 0x06, 2), FakeHidBackend::collection(0x0C, 0x01, 1),
                          FakeHidBackend::collection(0x08, 0x4B, 0, 2110, 58)};
    auto p = m_backend.addInterface(pointer);
    // The handlers keep a pointer to this object, so the nodes must not outlast it; the destructor
    // removes them.
    p->onSetFeature = [this](const uint8_t *d, size_t n) { return onSet(d, n, true); };
    auto v = m_backend.addInterface(vendor);
    v->onSetFeature = [this](const uint8_t *d, size_t n) { return onSet(d, n, false); };
    v->onGetFeature = [this](uint8_t *d, size_t n) { return onGet(d, n); };
}

void SimMouse::unplug()
{
    m_backend.removeInterface(pointerNode());
    m_backend.removeInterface(vendorNode());
}

void SimMouse::plug()
{
    // Comes back in the mode it was unplugged in, since unplug() leaves m_bootMode alone.
    install(m_bootMode ? 0x7700 : m_release);
}

void SimMouse::enterBootMode()
{
    // The old nodes go first, so the mouse reappears under the same paths with the new release, as
    // a device does when it restarts.
    unplug();
    m_bootMode = true;
    install(0x7700);
}

void SimMouse::leaveBootMode()
{
    unplug();
    m_bootMode = false;
    install(m_release);
}

// The loop puts the same value at two places per step: 16 in bytes 12 and 14 for n = 0, up to 96
// in bytes 32 and 34 for n = 5. The marker in byte 100 lets a test tell the profiles apart.
SimMouse::Bytes SimMouse::validImage(uint8_t marker) const
{
    Bytes image(kImage, 0);
    image[0] = 1;
    image[1] = 1;
    image[3] = 16;
    image[11] = 0x60;
    for (int n = 0; n < 6; ++n)
        image[12 + 4 * n] = image[14 + 4 * n] = static_cast<uint8_t>(16 * (n + 1));
    image[100] = marker;
    return image;
}

void SimMouse::setProfile(int p, const Bytes &image)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Profiles lie 0x900 apart from 0x100 on, so profile 2 starts at 0x1300. The image is copied
    // at its full length and has to fit that spacing, or it would run into the next profile.
    std::copy(image.begin(), image.end(), memory.begin() + 0x100 + p * 0x900);
}

SimMouse::Bytes SimMouse::profile(int p) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return Bytes(memory.begin() + 0x100 + p * 0x900, memory.begin() + 0x100 + p * 0x900 + kImage);
}

int SimMouse::onSet(const uint8_t *data, size_t length, bool pointer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const Bytes report(data, data + length);
    // Logged before any check, so refused reports show up in reports() too.
    m_reports.push_back(report);
    if (length != kReport)
        return -1;   // the mouse takes only full reports
    // The pointer node leaves the prepared reply alone, so a command sent there does not disturb
    // an exchange on the vendor node.
    if (pointer) {
        if (m_bootMode && data[0] == 0x00 && data[1] == 0xC4 && data[2] == 0x01)
            ++m_bootCommands;
        return static_cast<int>(length);
    }
    // Each full vendor report starts a new reply, with 0xB0 in byte 1 for success. The refusal
    // switches below clear that byte while the write itself still succeeds.
    m_reply.assign(kReport, 0);
    m_reply[0] = 0x0C;
    m_reply[1] = 0xB0;
    unsigned sum = 0;
    switch (data[0]) {
    case 0x0C: {
        // Low byte first: 0x34 in byte 2 and 0x12 in byte 3 address 0x1234. The 0xC4 commands use
        // the same bytes for other purposes.
        const int address = data[2] | (data[3] << 8);
        if (data[1] == 0xC4 && data[2] == 0x08) {
            m_reply[4] = firmwareVersion;
            if (refuseStatus)
                m_reply[1] = 0x00;
        } else if (data[1] == 0xC4 && data[2] == 0x0C) {
            // Decides which profile the next 0x05 read returns.
            m_selected = data[3];
        } else if (data[1] == 0xDE) {
            memory[address] = data[4];
        } else if (data[1] == 0xDF) {
            m_reply[5] = memory[address];
            if (refuseOnboardReads)
                m_reply[1] = 0x00;
        }
        break;
    }
    case 0x05:
        // Byte 3 balances the image: together they must add up to 0 modulo 256. Image bytes that
        // sum to 0x1F0 need 0x10 there. A wrong sum or a profile above 5 is refused and leaves the
        // memory unchanged.
        for (size_t i = 3; i < 4 + kImage; ++i)
            sum += data[i];
        if ((sum & 0xFF) != 0 || data[2] > 5)
            return -1;
        std::copy(data + 4, data + 4 + kImage, memory.begin() + 0x100 + data[2] * 0x900);
        break;
    case 0x04:
        // Macros carry no checksum here; a second write with the same number replaces the first.
        m_macros[data[2]] = Bytes(data + 4, data + 4 + 2048);
        break;
    case 0x0A:
        if (!m_bootMode)
            return -1;
        for (size_t i = 3; i < 4 + 2048; ++i)
            sum += data[i];
        if ((sum & 0xFF) != 0)
            return -1;
        // The block is stored even if the acknowledgement is then withheld, so a sender that
        // repeats it overwrites the same entry.
        m_blocks[data[2]] = Bytes(data + 4, data + 4 + 2048);
        if (!acknowledgeBlocks)
            m_reply[1] = 0x00;
        break;
    default:
        break;
    }
    return static_cast<int>(length);
}

// The caller puts the wanted report ID in byte 0. Reads of another length or ID fail with -1.
int SimMouse::onGet(uint8_t *data, size_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (length != kReport)
        return -1;
    if (data[0] == 0x05) {
        std::fill(data, data + length, 0);
        data[0] = 0x05;
        // Counts down per read: with 2, two reads come back full length but without 0xB0, and the
        // third delivers the profile.
        if (refuseProfileReads > 0) {
            --refuseProfileReads;
            return static_cast<int>(length);
        }
        data[1] = 0xB0;
        std::copy(memory.begin() + 0x100 + m_selected * 0x900, memory.begin() + 0x100 + m_selected * 0x900 + kImage,
                  data + 4);
        return static_cast<int>(length);
    }
    if (data[0] == 0x0C) {
        // Before the first vendor command the reply is blank apart from its ID, so its status does
        // not read as success.
        if (m_reply.empty()) {
            m_reply.assign(kReport, 0);
            m_reply[0] = 0x0C;
        }
        std::copy(m_reply.begin(), m_reply.end(), data);
        return static_cast<int>(length);
    }
    return -1;
}

std::vector<SimMouse::Bytes> SimMouse::reports() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reports;
}

std::vector<SimMouse::Bytes> SimMouse::reportsWithId(uint8_t id) const
{
    std::vector<Bytes> matching;
    // reports() takes the lock and returns a copy. Locking here as well would deadlock, since
    // std::mutex is not recursive.
    for (const Bytes &r : reports())
        if (!r.empty() && r[0] == id)
            matching.push_back(r);
    return matching;
}

std::vector<SimMouse::Bytes> SimMouse::commands() const
{
    std::vector<Bytes> list;
    for (const Bytes &r : reportsWithId(0x0C))
        list.emplace_back(r.begin() + 1, r.begin() + 8);
    return list;
}

std::map<int, SimMouse::Bytes> SimMouse::macros() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_macros;
}

std::map<int, SimMouse::Bytes> SimMouse::firmwareBlocks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blocks;
}

int SimMouse::bootCommands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bootCommands;
}

void SimMouse::clearLog()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Just the log is emptied; memory, macros, firmware blocks and the boot counter stay.
    m_reports.clear();
}

void SimMouse::sendEvent(const Bytes &report)
{
    // Input goes to the vendor node, so a reader that has opened the pointer node does not get it.
    m_backend.pushInput(vendorNode(), report);
}

} // namespace kvtest
