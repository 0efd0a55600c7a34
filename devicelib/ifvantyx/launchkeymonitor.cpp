/*
 * Switches the devices' info reports on or off and handles the input that comes back. monitor()
 * records the window, writes a command to each device and keeps the ids of the first few;
 * processInfoReport() then filters input against those ids, copies vendor reports and starts the
 * stored program for a launch key. The kept ids and the match index link the two halves, so
 * monitor() has to run before a launch key can start anything.
 */
#include "devicelib/ifvantyx/launchkeymonitor.h"

#include "devicelib/ifvantyx/controlreport.h"
#include "devicelib/ifvantyx/programstart.h"
#include "devicelib/ifvantyx/vantyxlog.h"

namespace ifvantyx {

namespace {

constexpr std::uint8_t kInfoReportsOn = 0x02;
constexpr std::uint8_t kInfoReportsOff = 0x00;
constexpr std::uint8_t kInfoReportId = 0x0C;
constexpr std::uint8_t kVendorReportId = 3;
constexpr std::uint8_t kLaunchMarker = 0xA5;
constexpr int kHighestKey = 4;
constexpr std::uint16_t kLowestRelease = 0x2800;
constexpr std::uint16_t kHighestRelease = 0xFF00;

} // namespace

// Empty functions are replaced by the real pause and startProgram, so both can be called later
// without a check.
CLaunchKeyMonitor::CLaunchKeyMonitor(std::shared_ptr<VantyxHidPort> port, PauseFunction pause,
                                     LaunchKeyStore store, ProgramStarter starter)
    : m_port(std::move(port))
    , m_pause(pause ? std::move(pause) : realPause())
    , m_store(std::move(store))
    , m_starter(starter ? std::move(starter) : ProgramStarter(&startProgram))
{
}

int CLaunchKeyMonitor::registerInput(void *window, bool withMice)
{
    // The registration needs a window to deliver to, as input arrives also when
    // it is in the background.
    if (window == nullptr)
        return 0;
    m_registration.window = window;
    m_registration.ledCollection = true;
    m_registration.mice = withMice;
    return 1;
}

int CLaunchKeyMonitor::monitor(void *window, int on, const std::vector<TableDevice> &devices)
{
    if (on) {
        // A null window ends the call before any device is told to report.
        if (!registerInput(window, true))
            return 0;
        tellDevices(kInfoReportsOn, devices);
        return 1;
    }
    tellDevices(kInfoReportsOff, devices);
    // The devices are told to stop first, so that happens even when a null window makes the result
    // 0.
    return registerInput(window, false);
}

void CLaunchKeyMonitor::tellDevices(std::uint8_t on, const std::vector<TableDevice> &devices)
{
    const ControlReport report = makeCommand(kInfoReportId, kCommandInfoReports, on);
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const TableDevice &device = devices[i];
        const HidStatus status = m_port ? m_port->setFeature(device.path, report.data(),
                                                              report.size())
                                        : HidStatus::OpenFailed;
        // A device that cannot be opened is logged and passed over; it still keeps its slot below,
        // and the loop goes on.
        if (status == HidStatus::OpenFailed)
            qCWarning(lcVantyx) << "Open failed:" << QString::fromStdWString(device.path);
        if (i < static_cast<std::size_t>(kKeptDevices)) {
            m_keptVids[i] = device.vendorId;
            m_keptPids[i] = device.productId;
        }
        m_pause(100);
    }
    // This is the full list size and may exceed the arrays: with 7 devices it is 7 while 5 ids are
    // kept. Readers must therefore also check against kKeptDevices.
    m_keptCount = static_cast<int>(devices.size());
}

bool CLaunchKeyMonitor::matches(const IfVantyxRawInput &input)
{
    // With nothing kept, input from any device passes and m_matchIndex is left as it was;
    // handleReport() then stops before starting a program.
    if (m_keptCount == 0)
        return true;
    if (input.versionNumber < kLowestRelease || input.versionNumber > kHighestRelease)
        return false;
    const int kept = std::min(m_keptCount, kKeptDevices);
    for (int i = 0; i < kept; ++i) {
        if (m_keptVids[i] == input.vendorId && m_keptPids[i] == input.productId) {
            // handleReport() reads the ids back through this index to build the value name.
            m_matchIndex = i;
            return true;
        }
    }
    return false;
}

std::intptr_t CLaunchKeyMonitor::processInfoReport(const IfVantyxRawInput *input)
{
    if (input == nullptr || input->type != IFVANTYX_RAW_HID)
        return 0;
    if (!matches(*input))
        return 0;
    if (input->reportCount > 0 && input->reportSize > 0 && input->reports != nullptr)
        handleReport(input->reports, input->reportSize);
    // HID input that is not a vendor report still returns the address of the earlier copy, if
    // there is one.
    return m_haveCopy ? reinterpret_cast<std::intptr_t>(m_lastReport.data()) : 0;
}

void CLaunchKeyMonitor::handleReport(const std::uint8_t *report, std::size_t size)
{
    // The id byte is read without a size check, so the caller must pass at least one byte.
    if (report[0] != kVendorReportId)
        return;
    // The copy keeps one spare zero byte, so its address is valid even for a
    // report that is only its id.
    m_lastReport.assign(report + 1, report + size);
    m_lastReport.push_back(0);
    m_haveCopy = true;

    // The size test comes first because bytes 1 to 3 are read after it. With no kept devices,
    // index 0 is not below count 0, so the report is copied but starts nothing.
    if (size < 4 || report[1] != kLaunchMarker || m_matchIndex >= m_keptCount
        || m_matchIndex >= kKeptDevices)
        return;
    const int keyGroup = report[2];
    const int key = report[3];
    if (keyGroup != 0 || key > kHighestKey)
        return;
    // The report 03 A5 00 02 gives group 0 and key 2, looked up under the matched device's ids.
    const QString name = LaunchKeyStore::valueName(m_keptVids[m_matchIndex],
                                                   m_keptPids[m_matchIndex], keyGroup, key);
    const QString program = m_store.programFor(name);
    if (program.isEmpty())
        return;
    m_starter(program);
}

} // namespace ifvantyx
