/*
 * Keeps the device table and the device I/O object in step. A scan builds the table for
 * mouse-class devices, or for keyboard-class ones if that finds nothing, then selectRecord picks a
 * record and loads its path, type, LED list and report id into m_io. Later calls can pick another
 * record by type or index without rebuilding the table. A successful buildTable clears the control
 * path, so a selection has to follow it.
 */
#include "devicelib/ifvantyx/cifvantyxapp.h"

#include "devicelib/ifvantyx/hidbackendport.h"
#include "devicelib/ifvantyx/vantyxtypes.h"

namespace ifvantyx {

namespace {

constexpr int kMouseKind = 1;
constexpr int kKeyboardKind = 0;

// Building a std::wstring from a null pointer is undefined, so null becomes an empty string.
std::wstring text(const wchar_t *value)
{
    return value != nullptr ? std::wstring(value) : std::wstring();
}

} // namespace

// m_port is declared first because the monitor and the I/O object are built from it. The pause
// function serves both, so it is copied, not moved.
CIfVantyxApp::CIfVantyxApp(std::shared_ptr<kvhid::HidBackend> backend, Options options)
    : m_port(std::make_shared<HidBackendPort>(backend))
    , m_deviceTable(CHidClient::Revision::Older, backend)
    , m_launchKeys(m_port, options.pause, std::move(options.launchKeys),
                   std::move(options.starter))
    , m_io(m_port, options.pause)
{
}

CIfVantyxApp::~CIfVantyxApp() = default;

int CIfVantyxApp::InitInstance()
{
    rescan();
    return 1;
}

void CIfVantyxApp::rescan()
{
    scanByType(0);
    if (m_selectedIndex < m_io.ledCount())
        m_io.setLedSelection(m_selectedIndex);
}

int CIfVantyxApp::buildTable(unsigned short, int mouseKind)
{
    const int found = m_deviceTable.CreateDeviceTable(kVantyxReleases, kVantyxReleaseCount,
                                                      mouseKind, 0);
    // When nothing is found, the report kind and m_io keep their earlier state.
    if (found) {
        m_reportKind = mouseKind;
        m_io.reset(mouseKind ? CIcKD::kMouseReportId : CIcKD::kKeyboardReportId);
    }
    return found;
}

void CIfVantyxApp::scanByType(unsigned short type)
{
    if (!buildTable(type, kMouseKind))
        buildTable(type, kKeyboardKind);
    selectRecord(type);
}

int CIfVantyxApp::selectByType(unsigned short type)
{
    return selectRecord(type) ? 1 : 0;
}

// Type 0 takes record 0. Other types match on the high byte alone, so 0x5501 also matches a
// release of 0x5502. Without a match, record 0 is still loaded but the result is false. An empty
// table returns before m_io is touched.
bool CIfVantyxApp::selectRecord(unsigned short type)
{
    m_countAtLastScan = m_deviceTable.GetRecognizedDevices();
    if (m_countAtLastScan == 0)
        return false;
    m_selectedIndex = 0;
    bool found = type == 0;
    if (type != 0) {
        for (int i = 0; i < m_countAtLastScan; ++i) {
            if ((m_deviceTable.GetDeviceVer(i) >> 8) == (type >> 8)) {
                m_selectedIndex = i;
                found = true;
                break;
            }
        }
    }
    const int index = m_selectedIndex;
    m_io.setControlPath(text(m_deviceTable.GetDevice(index)));
    const unsigned short release = m_deviceTable.GetDeviceVer(index);
    if (isVantyxType(release))
        m_io.setDeviceType(release);
    // The LED list must be filled before applyReportKind, which may replace the control path set
    // above with an LED path from that list.
    m_io.findLedInterfaces(m_deviceTable.GetDeviceVID(index), m_deviceTable.GetDevicePID(index));
    applyReportKind();
    return found;
}

void CIfVantyxApp::applyReportKind()
{
    if (m_reportKind == kMouseKind) {
        m_io.setReportId(CIcKD::kMouseReportId);
        return;
    }
    // Keyboard-class devices take their control reports on the LED interface.
    m_io.setReportId(CIcKD::kKeyboardReportId);
    // The table index doubles as the LED index. If the list is too short for it, the control path
    // stays as it was.
    if (m_selectedIndex < m_io.ledCount()) {
        m_io.setControlPath(m_io.ledPath(m_selectedIndex));
        m_io.setLedSelection(m_selectedIndex);
    }
}

void CIfVantyxApp::setReportKind(int keyboardKind)
{
    // The argument runs opposite to the stored value: nonzero means keyboard, which is stored as
    // 0.
    m_reportKind = keyboardKind ? kKeyboardKind : kMouseKind;
    applyReportKind();
}

int CIfVantyxApp::activate(int index)
{
    // buildTable can change the table without updating m_countAtLastScan, so the index must be
    // within both counts.
    if (index < 0 || index >= m_countAtLastScan || index >= m_deviceTable.GetRecognizedDevices())
        return 0;
    const std::wstring path = text(m_deviceTable.GetDevice(index));
    if (path.empty())
        return 0;
    m_io.setControlPath(path);
    const unsigned short vid = m_deviceTable.GetDeviceVID(index);
    const unsigned short pid = m_deviceTable.GetDevicePID(index);
    int candidate = index;
    // With unchanged ids the LED list still applies and the index carries over: record 2 uses LED
    // entry 2. Other ids need a new list, and its first entry is used.
    if (vid != m_io.vendorId() || pid != m_io.productId()) {
        candidate = 0;
        const unsigned short release = m_deviceTable.GetDeviceVer(index);
        if (isVantyxType(release))
            m_io.setDeviceType(release);
        m_io.findLedInterfaces(vid, pid);
        applyReportKind();
    }
    // A 0 returned here comes after the control path has already been changed.
    if (candidate < 0 || candidate >= m_io.ledCount())
        return 0;
    m_io.setLedSelection(candidate);
    return 1;
}

std::vector<TableDevice> CIfVantyxApp::tableDevices() const
{
    std::vector<TableDevice> devices;
    const int count = m_deviceTable.GetRecognizedDevices();
    for (int i = 0; i < count; ++i) {
        devices.push_back({text(m_deviceTable.GetDevice(i)), m_deviceTable.GetDeviceVID(i),
                           m_deviceTable.GetDevicePID(i)});
    }
    return devices;
}

} // namespace ifvantyx
