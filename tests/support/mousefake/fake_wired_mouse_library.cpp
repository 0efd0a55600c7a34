/*
 * Logs each call to the mouse library as text such as "SetDPI(1,800,800)" and answers with a
 * preset result. The library methods all end in record(), which also notes the calling thread and
 * can block one chosen call. To stop a call midway, a test arms holdNext(), lets another thread
 * make the call, waits in waitHeld(), looks around, then calls release(). Registered callbacks are
 * kept, and colours and macros are copied, so they can be examined after the call.
 */
#include "fake_wired_mouse_library.h"

#include <chrono>

namespace kv::test {

namespace {
QString args(std::initializer_list<int> values)
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return parts.join(',');
}
// Without values the parentheses stay, as in "StartFirmwareUpdate()". They let a prefix be exact:
// "SetDPI" also matches "SetDPIMaxLevel(3)", while "SetDPI(" does not.
QString call(const char *name, std::initializer_list<int> values = {})
{
    return QString::fromLatin1(name) + '(' + args(values) + ')';
}
} // namespace

int FakeWiredMouseLibrary::record(const QString &text, int result)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // Text and thread are added together under the lock, so the same index in both lists is the
    // same call. Logging comes before the hold, so a held call is already visible in calls().
    m_calls << text;
    m_threads << QThread::currentThread();
    // The empty check is needed because every text starts with an empty prefix. Clearing m_hold
    // then makes the hold catch a single call; later matches pass through.
    if (!m_hold.isEmpty() && text.startsWith(m_hold)) {
        m_hold.clear();
        m_holding = true;
        m_cv.notify_all();
        // Waiting gives up the mutex, so other threads can still log calls and release() can get
        // in. If release() came after holdNext() but before this call, m_released is already true
        // and nothing blocks.
        m_cv.wait(lock, [this] { return m_released; });
        m_holding = false;
    }
    return result;
}

QStringList FakeWiredMouseLibrary::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

QStringList FakeWiredMouseLibrary::callsOf(const QString &prefix) const
{
    QStringList out;
    for (const QString &c : calls()) {
        if (c.startsWith(prefix))
            out << c;
    }
    return out;
}

QVector<QVector<int>> FakeWiredMouseLibrary::colourBlocks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blocks;
}

QVector<kv::mice::MouseMacroEvent> FakeWiredMouseLibrary::lastMacroEvents() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_macro;
}

QByteArray FakeWiredMouseLibrary::lastMacroName() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_macroName;
}

QThread *FakeWiredMouseLibrary::threadOf(const QString &prefix) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (int i = 0; i < m_calls.size(); ++i) {
        // The first match decides, so a later call from another thread is not seen unless clear()
        // is called in between.
        if (m_calls[i].startsWith(prefix))
            return m_threads[i];
    }
    return nullptr;
}

void FakeWiredMouseLibrary::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
    // Must be emptied together with m_calls, or threadOf() would pair new calls with old threads.
    // The last macro and an armed hold survive a clear.
    m_threads.clear();
    m_blocks.clear();
}

void FakeWiredMouseLibrary::holdNext(const QString &prefix)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_hold = prefix;
    // Undoes an earlier release(), without which a second hold would not block.
    m_released = false;
}

void FakeWiredMouseLibrary::release()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_released = true;
    // Wakes all waiters because held calls and waitHeld() share one condition variable; each
    // checks its own flag.
    m_cv.notify_all();
}

bool FakeWiredMouseLibrary::waitHeld(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // False means no call was held within ms. Ask before release(), since the flag drops once the
    // held call goes on.
    return m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_holding; });
}

int FakeWiredMouseLibrary::scaningConnectedDevices() { return record(call("scaningConnectedDevices"), 1); }
int FakeWiredMouseLibrary::activatingDevice(int index)
{
    // The result is read before record() can block, so changing activateResult while the call is
    // held does not alter its answer.
    return record(call("activatingDevice", {index}), activateResult);
}
int FakeWiredMouseLibrary::SetMouseButtonCallBack(kv::mice::ButtonCallback c)
{
    // Stored before the call is logged, so the callback is in place once the registration shows in
    // calls(). The other registrations keep the same order.
    button = c;
    return record(call("SetMouseButtonCallBack"), 1);
}
int FakeWiredMouseLibrary::SetMouseProfileDPICallBack(kv::mice::ProfileDpiCallback c)
{
    profileDpi = c;
    return record(call("SetMouseProfileDPICallBack"), 1);
}
int FakeWiredMouseLibrary::SetMouseRGBColorCallBack(kv::mice::ColourCallback c)
{
    colours = c;
    return record(call("SetMouseRGBColorCallBack"), 1);
}
int FakeWiredMouseLibrary::SetSensorCalibrationCallBack(kv::mice::CalibrationCallback c)
{
    calibration = c;
    return record(call("SetSensorCalibrationCallBack"), 1);
}
int FakeWiredMouseLibrary::SetButtonClickReportCallBack(kv::mice::ClickCallback c)
{
    click = c;
    return record(call("SetButtonClickReportCallBack"), 1);
}
int FakeWiredMouseLibrary::SetFirmwareUpdateCallBack(kv::mice::FirmwareCallback c)
{
    firmware = c;
    return record(call("SetFirmwareUpdateCallBack"), 1);
}
int FakeWiredMouseLibrary::LoadMouseProfileSetting(int *current, int **buttons, int **performance, int **led1,
                                                   int **led2, int **led3, int **led4, int **calibration)
{
    // One null table counts as none: the tables are then left alone and the log says "null". The
    // current profile has its own check and is filled in either way.
    const bool tables = buttons && performance && led1 && led2 && led3 && led4 && calibration;
    if (current)
        *current = currentProfile;
    if (tables) {
        // Marks the first value of each of six rows, 100 for profile 0 up to 105 for profile 5, so
        // a reader that mixes up profiles shows.
        for (int p = 0; p < 6; ++p)
            performance[p][0] = 100 + p;
    }
    return record(QStringLiteral("LoadMouseProfileSetting(%1)").arg(tables ? "tables" : "null"), 1);
}
int FakeWiredMouseLibrary::SetLEDSyncMode(bool on) { return record(call("SetLEDSyncMode", {on}), 1); }
int FakeWiredMouseLibrary::SetLEDSyncColors(int *c)
{
    {
        // Closed before record(), which takes the same mutex. The block is stored first, so a test
        // that holds this call can already read its colours.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Reads m_colourInts values, so the caller's array must have at least that many. Null adds
        // an empty block, which keeps one block per call.
        m_blocks.append(c ? QVector<int>(c, c + m_colourInts) : QVector<int>());
    }
    return record(call("SetLEDSyncColors"), 1);
}
int FakeWiredMouseLibrary::SetButtonFunction(int b, int f, int p1, int p2)
{
    return record(call("SetButtonFunction", {b, f, p1, p2}), 1);
}
int FakeWiredMouseLibrary::SetMacroFunction(int b, int mode, int count, kv::mice::MouseMacroEvent **events, char *name,
                                            int repeat)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_macro.clear();
        // Events are copied by value, so the caller may free them afterwards. A null list, or a
        // count of 0 or less, leaves the macro empty.
        for (int i = 0; events && i < count; ++i)
            m_macro.append(*events[i]);
        m_macroName = name ? QByteArray(name) : QByteArray();
    }
    return record(call("SetMacroFunction", {b, mode, count, repeat}), 1);
}
int FakeWiredMouseLibrary::SetDPI(int level, int x, int y) { return record(call("SetDPI", {level, x, y}), 1); }
int FakeWiredMouseLibrary::SetDPIMaxLevel(int count) { return record(call("SetDPIMaxLevel", {count}), 1); }
int FakeWiredMouseLibrary::SwitchDPIToLevel(int level)
{
    return record(call("SwitchDPIToLevel", {level}), switchResult);
}
int FakeWiredMouseLibrary::SetReportRate(int index) { return record(call("SetReportRate", {index}), 1); }
int FakeWiredMouseLibrary::SetButtonDeBounce(int ms) { return record(call("SetButtonDeBounce", {ms}), 1); }
int FakeWiredMouseLibrary::SetAngleSnap(bool on) { return record(call("SetAngleSnap", {on}), 1); }
int FakeWiredMouseLibrary::SetMouseDefaultData(int p) { return record(call("SetMouseDefaultData", {p}), 1); }
int FakeWiredMouseLibrary::SetMouseProfile(int p) { return record(call("SetMouseProfile", {p}), 1); }
int FakeWiredMouseLibrary::WriteSettingToMouse(std::optional<int> mode)
{
    // Tells a missing mode from mode 0: "WriteSettingToMouse()" against "WriteSettingToMouse(0)".
    return record(mode ? call("WriteSettingToMouse", {*mode}) : call("WriteSettingToMouse"), 1);
}
int FakeWiredMouseLibrary::CheckMouseFirmwareUpdate(char *versionOut)
{
    // Logs the first byte of the buffer as it came in, so a zeroed buffer gives "(&0)" and null
    // gives "()". Nothing is written to it.
    return record(versionOut ? QStringLiteral("CheckMouseFirmwareUpdate(&%1)").arg(int(*versionOut))
                             : call("CheckMouseFirmwareUpdate"),
                  checkResult);
}
int FakeWiredMouseLibrary::StartFirmwareUpdate() { return record(call("StartFirmwareUpdate"), startFirmwareResult); }

} // namespace kv::test
