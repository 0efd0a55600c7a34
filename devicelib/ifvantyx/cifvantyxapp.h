#pragma once
// The library's application object: the device table of the found devices, the
// launch-key monitor and the device I/O object, and the scans that tie them
// together. One instance lives while the library is loaded (vantyxinstance.h).

#include <cstdint>
#include <memory>
#include <vector>

#include "devicelib/hid/hidbackend.h"
#include "devicelib/hid/hidclient.h"
#include "devicelib/ifvantyx/cickd.h"
#include "devicelib/ifvantyx/launchkeymonitor.h"

namespace ifvantyx {

class CIfVantyxApp
{
public:
    struct Options
    {
        PauseFunction pause;                       // real pauses when empty
        LaunchKeyStore launchKeys;                 // the profile root's store by default
        CLaunchKeyMonitor::ProgramStarter starter; // the safe start by default
    };

    explicit CIfVantyxApp(std::shared_ptr<kvhid::HidBackend> backend, Options options = {});
    virtual ~CIfVantyxApp();
    CIfVantyxApp(const CIfVantyxApp &) = delete;
    CIfVantyxApp &operator=(const CIfVantyxApp &) = delete;

    // Scans once, so that a table exists before the first export runs.
    int InitInstance();

    virtual void rescan();
    virtual void scanByType(unsigned short type);
    virtual int buildTable(unsigned short ignoredType, int mouseKind);
    virtual int activate(int index);
    virtual int selectByType(unsigned short type);
    virtual void setReportKind(int keyboardKind);

    CHidClient &deviceTable() { return m_deviceTable; }
    CLaunchKeyMonitor &launchKeys() { return m_launchKeys; }
    CIcKD &io() { return m_io; }
    int reportKind() const { return m_reportKind; }
    int selectedIndex() const { return m_selectedIndex; }
    int countAtLastScan() const { return m_countAtLastScan; }

    // Path and ids of every table record, in table order.
    std::vector<TableDevice> tableDevices() const;

private:
    // Steps shared by scanning and selecting; true when a record of the type's
    // family was found.
    bool selectRecord(unsigned short type);
    void applyReportKind();

    std::shared_ptr<VantyxHidPort> m_port;
    CHidClient m_deviceTable;
    CLaunchKeyMonitor m_launchKeys;
    CIcKD m_io;
    int m_reportKind = 0;
    int m_selectedIndex = 0;
    int m_countAtLastScan = 0;
};

} // namespace ifvantyx
