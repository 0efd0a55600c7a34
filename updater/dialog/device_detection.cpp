// The dialog's device side: opening the drivers of every group, following
// their notices, reading the device, choosing the image and starting the update.
#include "updater/dialog/flashmate_dlg.h"

#include <QCheckBox>
#include <QLoggingCategory>
#include <QProgressBar>
#include <QPushButton>

#include <cstring>

Q_DECLARE_LOGGING_CATEGORY(lcUpdaterRun)

namespace {
constexpr uint16_t kAppInfoMarker = 0x5AA5;

uint32_t u32At(const uint8_t *p)
{
    return IapCommand::u32(p);
}

bool allZero(const QByteArray &b)
{
    for (char c : b)
        if (c != 0)
            return false;
    return true;
}
} // namespace

// Opens the drivers group by group and, with the dev option, settles which device is meant. Group
// g gets driver index 2g for application mode and 2g + 1 for boot mode, so group 3 uses 6 and 7;
// OnDeviceNotice depends on this numbering to get back from an index to its group. Returns 0 only
// when the dev option matches no device.
int CFlashMateDlg::SetupDrivers()
{
    if (older()) {
        const PackageDeviceRecord &d = m_pkg.devices[0];
        m_app[0] = std::make_unique<CUSBDriver>(0, m_clock, m_profile);
        m_boot[0] = std::make_unique<IAP_CUSBDriver>(1, m_clock, m_profile);
        m_app[0]->setOwner(this);
        m_app[0]->RegisterSelf();
        const int a = m_app[0]->OpenDevice(d.appVendorId, d.appProductId);
        int b = 0;
        if (d.bootIdsDiffer()) {
            // As in the fuller build: a device that keeps its ids in boot mode
            // is followed by its application-mode driver alone.
            m_boot[0]->setOwner(this);
            m_boot[0]->RegisterSelf();
            b = m_boot[0]->OpenDevice(d.bootVendorId, d.bootProductId);
        }
        if (a || b)
            update();
        else if (m_opt.silent)
            postResult(kExitNoDevice);
        return 1;
    }

    int appCount = 0;
    int bootFlag = 0;
    bool matched = false;
    bool chosenGroupPresent = false; // a device of the device group option
    // The loop ends at the first match, and groups not in use are skipped. Their driver pointers
    // stay null, which is why the other methods test a pointer before using it.
    for (int g = 0; g < kPackageGroups && !matched; ++g) {
        const PackageDeviceRecord &d = m_pkg.devices[g];
        if (!d.inUse())
            continue;
        m_app[g] = std::make_unique<CUSBDriver>(2 * g, m_clock, m_profile);
        m_boot[g] = std::make_unique<IAP_CUSBDriver>(2 * g + 1, m_clock, m_profile);
        m_app[g]->setOwner(this);
        m_app[g]->RegisterSelf();
        const int a = m_app[g]->OpenDevice(d.appVendorId, d.appProductId);
        appCount |= a;
        int b = 0;
        if (d.bootIdsDiffer()) {
            m_boot[g]->setOwner(this);
            m_boot[g]->RegisterSelf();
            b = m_boot[g]->OpenDevice(d.bootVendorId, d.bootProductId);
            bootFlag |= b;
        }
        if (g == m_opt.deviceGroup && (a || b))
            chosenGroupPresent = true;
        const int dev = m_opt.dev;
        if (dev < 0)
            continue;
        // The dev option counts application-mode devices first and boot-mode devices after them.
        // With appCount 2 and bootFlag 1, a stored dev of 2 fails this test, passes the next one
        // (2 < 3) and becomes boot ordinal 0. From then on m_opt.dev is a number among the
        // boot-mode collections, which m_devCountsApp records.
        if (dev < appCount) {
            m_app[g]->setOrdinal(dev);
            m_devCountsApp = true;
            matched = true;
        } else if (dev < appCount + bootFlag && m_target == 0) {
            m_opt.dev = dev - appCount;
            m_devCountsApp = false;
            m_app[g]->setOrdinal(appCount);
            m_boot[g]->setOrdinal(m_opt.dev);
            matched = true;
        }
    }
    if (m_opt.dev >= 0 && !matched) {
        message(QStringLiteral("The Target Dev is wrong or no device is found!!"), QString(), MessagePresenter::NoIcon);
        return 0;
    }
    // With a device group option only that group's devices count as present. If group 2 is asked
    // for and only group 0 has a device, the window is still refreshed but a silent run ends with
    // kExitNoDevice.
    const bool present = m_opt.deviceGroup >= 0 ? chosenGroupPresent : (appCount || bootFlag);
    if (appCount || bootFlag)
        update();
    // A hidden run for a group whose device is absent would wait for ever.
    if (!present && m_opt.silent)
        postResult(kExitNoDevice);
    return 1;
}

bool CFlashMateDlg::AnyDeviceOpen() const
{
    for (int g = 0; g < kPackageGroups; ++g) {
        if ((m_app[g] && m_app[g]->hasOpenDevice()) || (m_boot[g] && m_boot[g]->hasOpenDevice()))
            return true;
    }
    return false;
}

// Returns the driver that reaches the group's device in boot mode, or null when the group is out
// of range or has no drivers. A device that keeps its ids is asked for its mode, and mode 0 makes
// the application driver the answer; callers recognise this case by comparing the two pointers. A
// non-null result does not mean a device is open, so callers still test hasOpenDevice().
CUSBDriver *CFlashMateDlg::PickBootDriver(int group)
{
    if (group < 0 || group >= kPackageGroups || !m_boot[group])
        return nullptr;
    CUSBDriver *boot = m_boot[group].get();
    CUSBDriver *app = m_app[group].get();
    if (older() && m_pkg.devices[0].bootIdsDiffer())
        return boot; // the older build asks only a device that keeps its ids
    if (app && !boot->hasOpenDevice() && app->hasOpenDevice()) {
        int mode = -1;
        if (app->QueryMode(&mode) == 0 && mode == 0)
            return app; // in boot mode under its application ids
    }
    return boot;
}

void CFlashMateDlg::OnDeviceNotice(uint32_t wParam, int32_t lParam)
{
    if (older()) {
        olderDeviceNotice();
        return;
    }
    // The low half of wParam is the driver index, the high half the signed collection number. For
    // 0x00010003 the index is 3, so the group is 1, the driver is the boot-mode one (odd) and the
    // collection is 1.
    const int idx = int(wParam & 0xFFFF);
    const int n = int(int16_t(wParam >> 16));
    const int g = idx / 2;
    if (g >= kPackageGroups)
        return;
    CUSBDriver *ap = m_app[g].get();
    CUSBDriver *boot = PickBootDriver(g);
    if (!ap || !boot)
        return;

    // The group choice and the shown version are cleared only when no driver has a device left.
    // m_busy is not touched, so an update that waits for the device to return in boot mode goes on
    // when it arrives.
    if (lParam == 0) {
        if ((m_opt.dev == -1 || m_opt.dev == n) && !AnyDeviceOpen()) {
            m_curGroup = -1;
            m_binGroup = -1;
            setText(1005, QString());
            SetControlState(false, false);
        }
        return;
    }

    // A device of another group turned up while an image is already chosen. Passing a group to
    // ReadDeviceInfo makes it a quiet probe that leaves the current choice alone; a negative
    // result means the newcomer cannot be read or has no fitting image, and its notice is ignored.
    if (m_curGroup >= 0 && m_curGroup != g && m_selected >= 0) {
        CUSBDriver *d = boot->hasOpenDevice() ? boot : ap->hasOpenDevice() ? ap : nullptr;
        if (!d)
            return;
        if (ReadDeviceInfo(d, m_pkg.devices[g], g) < 0)
            return;
        message(QStringLiteral("Please don't plug in two different device!!"), QString(), MessagePresenter::NoIcon);
    }
    if (m_opt.deviceGroup >= 0 && m_opt.deviceGroup != g)
        return;
    m_curGroup = g;
    m_binGroup = g;
    // With the dev option, the notice of the chosen device's collection counts:
    // an application-mode one, or after the switch the boot-mode driver's of
    // this group.
    if (m_opt.dev >= 0 && !((m_devCountsApp || (idx & 1)) && n == m_opt.dev))
        return;
    m_progress->setValue(0);

    bool applicationOnly = false;
    if (ap != boot && ap->hasOpenDevice()) {
        if (!boot->hasOpenDevice()) {
            applicationOnly = true;
        } else if (m_repost < m_retry) {
            // Both modes are open at the same time. The notice goes back into the queue after 1 ms
            // to give one of the drivers time to let go. After m_retry rounds it is handled
            // anyway, and the open boot-mode device takes precedence.
            ++m_repost;
            m_clock->sleepMs(1);
            postDeviceNotice(wParam, lParam);
            return;
        }
    }
    if (!applicationOnly && boot->hasOpenDevice()) {
        // A device that keeps its ids in boot mode is announced by its
        // application-mode driver, which then is the boot driver too.
        if ((idx & 1) || boot == ap) {
            OnDeviceReady();
            m_repost = 0;
        }
        return;
    }
    if (ap->hasOpenDevice()) {
        if (idx & 1)
            return;
        // Without the dev option only collection 0 leads to the set-up, so notices for further
        // collections do not repeat it.
        if (m_opt.dev == -1 && n != 0)
            return;
        if (m_opt.dev >= 0 && n != m_opt.dev)
            return;
        OnDeviceReady();
    }
    m_repost = 0;
}

// The older build has one group, so the notice's parameters are not needed: what to do follows
// from which drivers have a device open now. That covers departures too, because with neither open
// the version text is cleared. While both are open the notice is posted again, up to m_retry
// times.
void CFlashMateDlg::olderDeviceNotice()
{
    m_progress->setValue(0);
    CUSBDriver *ap = m_app[0].get();
    CUSBDriver *boot = PickBootDriver(0);
    if (!ap || !boot)
        return;
    if (ap != boot && ap->hasOpenDevice() && boot->hasOpenDevice()) {
        if (m_repost < m_retry) {
            ++m_repost;
            m_clock->sleepMs(1);
            postDeviceNotice(0, 1);
        } else {
            m_repost = 0; // dropped
        }
        return;
    }
    m_repost = 0;
    m_curGroup = 0;
    m_binGroup = 0;
    if (boot->hasOpenDevice()) {
        OnDeviceReady();
    } else if (ap->hasOpenDevice()) {
        olderApplicationDevice();
    } else {
        setText(1005, QString());
        SetControlState(false, false);
    }
}

// Reads the current device and decides what happens next. A boot-mode device starts the update at
// once if one is pending; an application-mode device is searched for a target with a fitting image
// and handed to OnStartUpdate when autoStart is set. After OnStartUpdate has switched the mode,
// the device's return leads here again with m_busy set, and the boot-mode branch completes the
// start.
void CFlashMateDlg::OnDeviceReady()
{
    // With groupChoice 1 the package names the image group itself, which replaces the device's own
    // group set by the notice handler.
    if (!older() && m_pkg.groupChoice == 1)
        m_binGroup = m_pkg.defaultGroup;
    if (m_binGroup >= 0 && m_binGroup < kPackageGroups) {
        if (!older())
            setText(1002, m_pkg.groups[m_binGroup].name);
        setText(1003, m_pkg.groups[m_binGroup].versionText);
    }
    const int g = older() ? 0 : m_curGroup;
    if (g < 0 || g >= kPackageGroups)
        return;
    CUSBDriver *ap = m_app[g].get();
    CUSBDriver *boot = PickBootDriver(g);
    if (!ap || !boot)
        return;
    const PackageDeviceRecord &record = m_pkg.devices[g];

    if (boot->hasOpenDevice()) {
        m_target = 0;
        if (!m_busy)
            SetControlState(false, true);
        ReadDeviceInfo(boot, record, -1);
        // m_busy means OnStartUpdate has already made its checks and was waiting for this device.
        // autoStart is cleared before the thread starts, so a later notice does not start a second
        // automatic run.
        if (m_busy || m_opt.autoStart) {
            SetControlState(true, false);
            m_opt.autoStart = false;
            m_clock->sleepMs(100);
            StartUpdateThread();
        }
        m_busy = false;
        return;
    }
    if (ap->hasOpenDevice()) {
        if (older()) {
            olderApplicationDevice();
            return;
        }
        m_target = 0;
        // Scan mode tries the targets in order until one has a fitting image. With a count of 3
        // and an image that fits target 1, k = 0 leaves m_selected negative, k = 1 sets it, and
        // m_target becomes 1. The limit of 256 bounds the loop whatever count the device reports.
        if (record.targetScan == 1) {
            uint32_t count = 0;
            bool counted = false;
            for (int i = 0; i < m_retry && !counted; ++i) {
                counted = ap->GetTargetCount(&count) == 0;
                if (!counted)
                    m_clock->sleepMs(500);
            }
            // A device that does not answer the count query after m_retry tries is read as it
            // stands, with m_target left at 0.
            if (!counted) {
                ReadDeviceInfo(ap, record, -1);
            } else {
                for (uint32_t k = 0; k < count && k < 256; ++k) {
                    bool selected = false;
                    for (int i = 0; i < m_retry && !selected; ++i) {
                        uint32_t read = 0;
                        selected = ap->SelectTarget(k) == 0 && ap->GetTargetIndex(&read) == 0;
                        if (!selected)
                            m_clock->sleepMs(500);
                    }
                    if (!selected)
                        continue;
                    ReadDeviceInfo(ap, record, -1);
                    if (m_selected >= 0) {
                        m_target = int(k);
                        break;
                    }
                }
            }
        } else {
            m_target = record.targetIndex;
            uint32_t count = 0;
            // The index counts from 0, so a target index of 2 needs a count of at least 3. With
            // fewer targets nothing is selected, and the device is read with its present
            // selection.
            if (ap->GetTargetCount(&count) == 0 && count > uint32_t(m_target)) {
                for (int i = 0; i < m_retry; ++i) {
                    uint32_t read = 0;
                    if (ap->SelectTarget(uint32_t(m_target)) == 0 && ap->GetTargetIndex(&read) == 0 &&
                        read == uint32_t(m_target))
                        break;
                    m_clock->sleepMs(500);
                }
            }
            ReadDeviceInfo(ap, record, -1);
        }
        m_busy = false;
        SetControlState(false, true);
        // In a visible run without a fitting image autoStart stays set, so a suitable device
        // plugged in later can still start the update.
        if (m_opt.autoStart && (m_selected >= 0 || m_opt.silent)) {
            // A hidden run without a usable image ends with its code rather
            // than waiting for ever.
            m_opt.autoStart = false;
            OnStartUpdate();
        }
        return;
    }
    SetControlState(false, false);
}

// Finds the target like OnDeviceReady, but a target that fails to answer is skipped without
// further tries. autoStart goes to OnStartUpdate even when no image was found, and the refusal is
// reported there.
void CFlashMateDlg::olderApplicationDevice()
{
    CUSBDriver *ap = m_app[0].get();
    const PackageDeviceRecord &record = m_pkg.devices[0];
    m_target = 0;
    if (record.targetScan == 1) {
        uint32_t count = 0;
        bool counted = false;
        for (int i = 0; i < m_retry && !counted; ++i) {
            counted = ap->GetTargetCount(&count) == 0;
            if (!counted)
                m_clock->sleepMs(500);
        }
        if (!counted)
            ReadDeviceInfo(ap, record, -1);
        for (uint32_t k = 0; counted && k < count && k < 256; ++k) {
            uint32_t read = 0;
            if (ap->SelectTarget(k) != 0 || ap->GetTargetIndex(&read) != 0)
                continue;
            ReadDeviceInfo(ap, record, -1);
            if (m_selected >= 0) {
                m_target = int(k);
                break;
            }
        }
    } else {
        m_target = record.targetIndex;
        uint32_t count = 0;
        if (ap->GetTargetCount(&count) == 0 && count > uint32_t(m_target))
            ap->SelectTarget(uint32_t(m_target));
        ReadDeviceInfo(ap, record, -1);
    }
    m_busy = false;
    SetControlState(false, true);
    if (m_opt.autoStart) {
        m_opt.autoStart = false;
        OnStartUpdate();
    }
}

// Reads the device's records and picks an image for them. Group -1 is the real read, which stores
// the records in the members and selects from m_binGroup; another value is a probe that hands its
// result only to the caller. Returns -3 when a needed record cannot be read, otherwise
// SelectImage's result. The pauses block the calling thread: with m_retry at 3, a silent device
// costs 1.5 s in the first loop alone.
int CFlashMateDlg::ReadDeviceInfo(CUSBDriver *driver, const PackageDeviceRecord &record, int group)
{
    const bool quiet = group != -1;
    // Set before the first read, so that an early return leaves the state OnStartUpdate reports as
    // "Get Info Error!".
    if (!quiet || older())
        m_selected = -3;
    FwInfoRecord info;
    bool ok = false;
    for (int i = 0; i < m_retry && !ok; ++i) {
        ok = driver->GetFwInfo(&info) == 0;
        if (!ok)
            m_clock->sleepMs(500);
    }
    if (!ok)
        return -3;
    uint8_t version[60];
    ok = false;
    for (int i = 0; i < m_retry && !ok; ++i) {
        ok = driver->ReadInfoBlock(0, version) == 0;
        if (!ok)
            m_clock->sleepMs(500);
    }
    if (!ok)
        return -3;
    uint8_t appInfo[60] = {};
    bool appRead = false;
    for (int i = 0; i < m_retry && !appRead; ++i) {
        uint16_t index = 0;
        appRead = driver->GetAppInfoIndex(&index) == 0 && driver->ReadInfoBlock(index, appInfo) == 0;
        if (!appRead)
            m_clock->sleepMs(500);
    }
    // A failed try may have left part of a block behind. In the fuller build the zeros matter
    // later: bytes 56 and 57 then give marker 0, which differs from kAppInfoMarker, so
    // OnStartUpdate takes the image as newer.
    if (!appRead)
        std::memset(appInfo, 0, sizeof appInfo);
    if (!quiet) {
        m_fwInfo = info;
        std::memcpy(m_versionInfo, version, sizeof m_versionInfo);
        std::memcpy(m_appInfo, appInfo, sizeof m_appInfo);
    }
    if (older() && !appRead) {
        setText(1005, versionText(m_versionInfo));
        return -3;
    }
    return quiet ? SelectImage(record, group, true, info) : SelectImage(record, m_binGroup, false, info);
}

// Decodes a little-endian byte count in bytes 0 to 3, followed by up to 26 bytes of two-byte
// characters, low byte first. A length of 6 gives three characters, from bytes 4 to 9; a zero
// character ends the text earlier, and an odd last byte is ignored. A longer length, or a text
// field filled with 0xFF, gives an empty string.
QString CFlashMateDlg::versionText(const uint8_t v[60]) const
{
    const uint32_t length = u32At(v);
    bool blank = true;
    for (int i = 4; i < 30; ++i)
        blank = blank && v[i] == 0xFF;
    if (blank || length == 0xFFFFFFFFu || length > 26)
        return QString();
    QString s;
    for (uint32_t i = 0; i + 1 < length; i += 2) {
        const char16_t c = char16_t(v[4 + i] | v[5 + i] << 8);
        if (c == 0)
            break;
        s.append(QChar(c));
    }
    return s;
}

// Checks the hardware key first and then looks for an image in the group. The result is the image
// index, -1 when no image fits or -2 when the key is not in the record. In quiet mode neither the
// members nor the window change.
int CFlashMateDlg::SelectImage(const PackageDeviceRecord &record, int group, bool quiet, const FwInfoRecord &info)
{
    if (!quiet) {
        m_selected = -1;
        setText(1005, versionText(m_versionInfo));
    }
    if (group < 0 || older())
        group = older() ? 0 : m_pkg.defaultGroup;
    if (group >= kPackageGroups)
        return quiet ? -1 : m_selected;
    const PackageGroupRecord &gr = m_pkg.groups[group];

    bool keyMatches = false;
    const QByteArray deviceKey(reinterpret_cast<const char *>(info.hardwareKey()), kHardwareKeySize);
    for (int k = 0; k < record.keyCount && k < 5; ++k) {
        // An empty key slot belongs to nobody.
        if (record.keys[k].size() == kHardwareKeySize && !allZero(record.keys[k]) && record.keys[k] == deviceKey)
            keyMatches = true;
    }
    if (!keyMatches) {
        if (quiet)
            return -2;
        m_selected = -2;
    } else {
        int found = -1;
        for (int i = 0; i < kPackageImages && found < 0; ++i) {
            const PackageImageEntry &e = gr.images[i];
            if (e.imageSize == 0)
                continue;
            // Without the bin option the layout ids must agree. With it the position decides: bin
            // 3 takes index 2 whatever its layout, and gives -1 if that slot is empty.
            if (m_opt.bin < 0 ? e.layoutId == info.layoutId() : i + 1 == m_opt.bin)
                found = i;
        }
        if (quiet)
            return found;
        m_selected = found;
        if (found >= 0)
            setText(1004, gr.images[found].name);
    }
    // Nothing fits, but the window still shows the name of the group's first non-empty image.
    // m_selected stays negative, so OnStartUpdate refuses to start.
    if (m_selected < 0) {
        for (int i = 0; i < kPackageImages; ++i) {
            if (gr.images[i].imageSize != 0) {
                setText(1004, gr.images[i].name);
                break;
            }
        }
    }
    update();
    return m_selected;
}

// Checks image, group and version, then brings the device into a state in which the update can
// run. The thread starts here if the device is already in boot mode or a non-zero target answers;
// otherwise the mode is switched and OnDeviceReady starts it later. A silent run posts an exit
// code with each refusal, since it would otherwise stay open.
void CFlashMateDlg::OnStartUpdate()
{
    if (m_selected < 0) {
        const QString text = m_selected == -1   ? QStringLiteral("Layout Fail!")
                             : m_selected == -2 ? QStringLiteral("HW Setup Error!")
                                                : QStringLiteral("Get Info Error!");
        message(text, QStringLiteral("Error"), MessagePresenter::Error);
        if (m_opt.silent)
            postResult(kExitNoImage);
        return;
    }
    const int b = older() ? 0 : m_binGroup;
    if (b < 0 || b >= kPackageGroups) {
        message(QStringLiteral("Image Group %1: Error Group!").arg(m_binGroup), QStringLiteral("Error"),
                MessagePresenter::Error);
        if (m_opt.silent)
            postResult(kExitNoImage);
        return;
    }
    const PackageImageEntry &entry = m_pkg.groups[b].images[m_selected];
    if (entry.imageSize == 0) {
        message(QStringLiteral("Image %1: Empty Bin File!").arg(m_selected), QStringLiteral("Error"),
                MessagePresenter::Error);
        if (m_opt.silent)
            postResult(kExitNoImage);
        return;
    }

    const uint8_t devMajor = m_appInfo[2];
    const uint8_t devMinor = m_appInfo[3];
    const uint32_t devBuild = u32At(m_appInfo + 4);
    const uint16_t marker = uint16_t(m_appInfo[56] | m_appInfo[57] << 8);
    // A device version of 0xFF, 0xFF, or in the fuller build a missing marker, means there is no
    // version to compare with, so the image counts as newer.
    bool newer = (devMajor == 0xFF && devMinor == 0xFF) || (!older() && marker != kAppInfoMarker);
    // Major decides first, then minor, then build: image 1.3 build 5 is newer than device 1.2
    // build 90. Equality in all three is not newer.
    if (!newer) {
        if (entry.major != devMajor)
            newer = entry.major > devMajor;
        else if (entry.minor != devMinor)
            newer = entry.minor > devMinor;
        else
            newer = entry.build > devBuild;
    }
    const bool proceed = m_opt.force || newer || m_opt.bin >= 0 ||
                         (!older() && (m_force->isChecked() || m_curGroup != m_binGroup));
    if (!proceed) {
        message(QStringLiteral("The update version is the same or older!"), QStringLiteral("Error"),
                MessagePresenter::Error);
        if (m_opt.silent)
            postResult(kExitNotNewer);
        return;
    }

    const int g = older() ? 0 : m_curGroup;
    CUSBDriver *ap = appDriver(g);
    CUSBDriver *boot = PickBootDriver(g);
    if (!ap || !boot) {
        message(QStringLiteral("The target group is empty!"), QStringLiteral("Error"), MessagePresenter::Error);
        if (m_opt.silent)
            postResult(kExitNoImage);
        return;
    }
    if (boot->hasOpenDevice()) {
        StartUpdateThread();
        m_busy = true;
        SetControlState(true, false);
        return;
    }
    if (ap->hasOpenDevice()) {
        // A non-zero target is polled through the application driver instead of waiting for a
        // boot-mode arrival. If it does not give its write point at once, the mode is switched and
        // up to 20 polls follow, one second apart, so this can block for about 20 seconds. A
        // failed switch skips the polls and ends in the failure below.
        if (m_target != 0) {
            uint32_t point = 0;
            bool answering = ap->GetWritePoint(&point) == 0;
            if (!answering) {
                bool switched = false;
                for (int i = 0; i < m_retry && !switched; ++i) {
                    switched = ap->SwitchMode(0) == 0;
                    if (!switched)
                        m_clock->sleepMs(500);
                }
                m_clock->sleepMs(500);
                for (int i = 0; switched && i < 20 && !answering; ++i) {
                    answering = ap->GetWritePoint(&point) == 0;
                    if (!answering)
                        m_clock->sleepMs(1000);
                }
            }
            if (!answering) {
                enterBootModeFailed();
                return;
            }
            StartUpdateThread();
            m_busy = true;
            SetControlState(true, false);
            return;
        }
        // After the switch the device is expected as the next boot-mode collection. With two
        // already open, numbered 0 and 1, the count of 2 is its new number. This is set before the
        // switch so that the arrival notice is compared with the new number.
        if (m_opt.dev >= 0) {
            m_devCountsApp = false;
            m_opt.dev = boot->collectionCount();
            boot->setOrdinal(m_opt.dev);
        }
        bool switched = false;
        for (int i = 0; i < m_retry && !switched; ++i) {
            switched = ap->SwitchMode(0) == 0;
            if (!switched)
                m_clock->sleepMs(500);
        }
        if (!switched) {
            enterBootModeFailed();
            return;
        }
    }
    // The update starts when the device answers in boot mode.
    m_busy = true;
    SetControlState(true, false);
    // Limits the wait for the arrival notice; if it runs out, onBootModeWaitOver reports the
    // failure. This point is also reached with no device open, and the update then waits for one
    // to be plugged in.
    m_bootModeWait.start(m_env.bootModeWaitMs);
}

void CFlashMateDlg::onBootModeWaitOver()
{
    // Nothing has failed if the worker is running, or if no update is pending in a visible run. A
    // silent run counts even without m_busy, because it may still be waiting for its first device.
    if (m_workerRunning.load() || (!m_busy && !m_opt.silent))
        return;
    if (m_busy)
        qCWarning(lcUpdaterRun) << "the device did not return in boot mode";
    else
        qCWarning(lcUpdaterRun) << "no device was ready for the update within" << m_env.silentStartWaitMs << "ms";
    enterBootModeFailed();
}

void CFlashMateDlg::enterBootModeFailed()
{
    // With m_busy cleared, a device that appears in boot mode later is not taken for the
    // continuation of this update. Stopping the timer keeps the same failure from being reported
    // twice.
    m_busy = false;
    m_bootModeWait.stop();
    SetControlState(false, AnyDeviceOpen());
    message(QStringLiteral("Enter IAP Fail!"), QStringLiteral("Error"), MessagePresenter::Error);
    if (m_opt.silent)
        postResult(kExitFailed);
}
