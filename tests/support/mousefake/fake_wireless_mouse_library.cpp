/*
 * Each library entry point turns its arguments into one line of text and hands it to record(),
 * which appends it to a shared list under a mutex and passes back the answer to return. Some
 * setters also store their callback first, and the getters write preset values through the
 * caller's pointers after the text has been built. Tests read the list back as copies through
 * calls() and callsOf(), so the code under test may run on another thread.
 */
#include "fake_wireless_mouse_library.h"

namespace kv::test {

namespace {
// Builds the text that tests compare: call("SetDPI", {1, 800, 800}) gives "SetDPI(1,800,800)", and
// with no values the brackets stay empty, as in "WriteSettingToMouse()". Bools and unsigned chars
// widen to int here, so SetAngleSnap(true) reads "SetAngleSnap(1)".
QString call(const char *name, std::initializer_list<int> values = {})
{
    QStringList parts;
    for (int v : values)
        parts << QString::number(v);
    return QString::fromLatin1(name) + '(' + parts.join(',') + ')';
}
// Lists n bytes as decimal numbers parted by spaces, such as "[7 88]", so the commas of a call's
// text part only its arguments. It reads b unchecked: the pointer must be non-null with at least n
// bytes behind it.
QString bytes(const unsigned char *b, int n)
{
    QStringList parts;
    for (int i = 0; i < n; ++i)
        parts << QString::number(b[i]);
    return '[' + parts.join(' ') + ']';
}
} // namespace

// Takes m_mutex itself, and std::mutex is not recursive, so a caller must have let go of it before
// coming here.
int FakeWirelessMouseLibrary::record(const QString &text, int result)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls << text;
    return result;
}

QStringList FakeWirelessMouseLibrary::calls() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_calls;
}

// Filters a snapshot from calls(), so no lock is held during the search. The match is on the plain
// start of the text: "SetDPI" also finds "SetDPIMaxLevel(4)", while "SetDPI(" finds only the
// former's calls.
QStringList FakeWirelessMouseLibrary::callsOf(const QString &prefix) const
{
    QStringList out;
    for (const QString &c : calls()) {
        if (c.startsWith(prefix))
            out << c;
    }
    return out;
}

QVector<QVector<int>> FakeWirelessMouseLibrary::colourBlocks() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blocks;
}

// Forgets the recorded calls and colour blocks only; stored callbacks and preset answers stay as
// they are.
void FakeWirelessMouseLibrary::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_calls.clear();
    m_blocks.clear();
}

int FakeWirelessMouseLibrary::scaningConnectedDevices(unsigned char *a, unsigned char *b)
{
    // Tells whether both arguments are one pointer, not whether the bytes are equal. Two null
    // pointers count as the same and give "scaningConnectedDevices(-1,same)".
    const bool same = a == b;
    return record(QStringLiteral("scaningConnectedDevices(%1,%2)").arg(a ? *a : -1).arg(same ? "same" : "other"), 1);
}
int FakeWirelessMouseLibrary::activatingDevice(int index) { return record(call("activatingDevice", {index}), 1); }
// The callback is dropped, so a test can see that it was registered but cannot fire it from here.
int FakeWirelessMouseLibrary::SetMouseButtonCallBack(kv::mice::ButtonCallback)
{
    return record(call("SetMouseButtonCallBack"), 1);
}
int FakeWirelessMouseLibrary::SetMouseProfileDPICallBack(kv::mice::ProfileDpiCallback c)
{
    // Stored before record() takes the lock, so a thread that finds this call in calls() also sees
    // the pointer.
    profileDpi = c;
    return record(call("SetMouseProfileDPICallBack"), 1);
}
int FakeWirelessMouseLibrary::SetMouseRGBColorCallBack(kv::mice::ColourCallback)
{
    return record(call("SetMouseRGBColorCallBack"), 1);
}
int FakeWirelessMouseLibrary::SetButtonClickReportCallBack(kv::mice::ClickCallback c)
{
    click = c;
    return record(call("SetButtonClickReportCallBack"), 1);
}
int FakeWirelessMouseLibrary::SetFirmwareUpdateCallBack(kv::mice::FirmwareCallback c)
{
    firmware = c;
    return record(call("SetFirmwareUpdateCallBack"), 1);
}
int FakeWirelessMouseLibrary::SetWirelessConnectedCallBack(kv::mice::WirelessCallback c)
{
    wireless = c;
    return record(call("SetWirelessConnectedCallBack"), 1);
}
int FakeWirelessMouseLibrary::LoadMouseProfileSetting(int *current, int **buttons, int **performance)
{
    // Only the current profile is filled in. The two table pointers are checked for null but never
    // written, so the caller's tables keep what they held; "tables" is recorded only when both are
    // given.
    if (current)
        *current = 1;
    return record(QStringLiteral("LoadMouseProfileSetting(%1)").arg(buttons && performance ? "tables" : "null"), 1);
}
int FakeWirelessMouseLibrary::SetLEDSyncMode(int a, int b) { return record(call("SetLEDSyncMode", {a, b}), 1); }
int FakeWirelessMouseLibrary::SetLEDSyncColors(int *c)
{
    {
        // This inner scope ends the lock before record() takes the same mutex again; without it
        // the call would block on itself. The block goes in first, so whoever sees the call's text
        // finds its colours too.
        std::lock_guard<std::mutex> lock(m_mutex);
        // Copies six ints, so the caller may reuse its buffer afterwards, and a non-null pointer
        // must have six behind it. Null is kept as an empty block, which leaves one block per
        // call.
        m_blocks.append(c ? QVector<int>(c, c + 6) : QVector<int>());
    }
    return record(call("SetLEDSyncColors"), 1);
}
int FakeWirelessMouseLibrary::SetButtonFunction(int b, int f, int p1, int p2)
{
    return record(call("SetButtonFunction", {b, f, p1, p2}), 1);
}
// The events and the name are left out of the text; only the four numbers can be checked by a
// test.
int FakeWirelessMouseLibrary::SetMacroFunction(int b, int mode, int count, kv::mice::MouseMacroEvent **, char *,
                                               int repeat)
{
    return record(call("SetMacroFunction", {b, mode, count, repeat}), 1);
}
int FakeWirelessMouseLibrary::SetDPI(int level, int x, int y) { return record(call("SetDPI", {level, x, y}), 1); }
int FakeWirelessMouseLibrary::SetDPIMaxLevel(unsigned char count) { return record(call("SetDPIMaxLevel", {count}), 1); }
int FakeWirelessMouseLibrary::SwitchDPIToLevel(unsigned char level)
{
    return record(call("SwitchDPIToLevel", {level}), 1);
}
int FakeWirelessMouseLibrary::SetReportRate(int rate, int b) { return record(call("SetReportRate", {rate, b}), 1); }
int FakeWirelessMouseLibrary::SetButtonDeBounce(int ms) { return record(call("SetButtonDeBounce", {ms}), 1); }
int FakeWirelessMouseLibrary::SetAngleSnap(bool on) { return record(call("SetAngleSnap", {on}), 1); }
int FakeWirelessMouseLibrary::SetMouseDefaultData(int p) { return record(call("SetMouseDefaultData", {p}), 1); }
int FakeWirelessMouseLibrary::SetMouseProfile(int p) { return record(call("SetMouseProfile", {p}), 1); }
int FakeWirelessMouseLibrary::WriteSettingToMouse() { return record(call("WriteSettingToMouse"), 1); }
int FakeWirelessMouseLibrary::CheckFirmwareUpdate() { return record(call("CheckFirmwareUpdate"), checkResult); }
// Records the request and answers 1 without calling the stored firmware callback; progress has to
// be fired by the test.
int FakeWirelessMouseLibrary::StartFirmwareUpdate() { return record(call("StartFirmwareUpdate"), 1); }
int FakeWirelessMouseLibrary::Check_Wireless_Mouse_FirmwareUpdate()
{
    return record(call("Check_Wireless_Mouse_FirmwareUpdate"), receiverCheckResult);
}
int FakeWirelessMouseLibrary::GetWirelessConnected() { return record(call("GetWirelessConnected"), connectedResult); }
int FakeWirelessMouseLibrary::Get_Battery_Level(unsigned char *b)
{
    // The text is made before the buffer is overwritten, so it shows what the caller passed in: a
    // zeroed buffer gives "Get_Battery_Level([0 0])" and then receives 7 and 88 with the default
    // answers.
    const QString text = QStringLiteral("Get_Battery_Level(%1)").arg(b ? bytes(b, 2) : QStringLiteral("null"));
    if (b) {
        b[0] = battery[0];
        b[1] = battery[1];
    }
    return record(text, 1);
}
int FakeWirelessMouseLibrary::Get_BatteryLow(unsigned char *v)
{
    // Records the incoming value, or -1 for null, which no unsigned char can equal.
    const QString text = QStringLiteral("Get_BatteryLow(%1)").arg(v ? *v : -1);
    if (v)
        *v = batteryLow;
    return record(text, 1);
}
int FakeWirelessMouseLibrary::Get_Mouse_Sleep_Time(int *t)
{
    // Same order as the battery getters: the caller's old value goes into the text, then sleepTime
    // replaces it.
    const QString text = QStringLiteral("Get_Mouse_Sleep_Time(%1)").arg(t ? *t : -1);
    if (t)
        *t = sleepTime;
    return record(text, 1);
}
int FakeWirelessMouseLibrary::Set_Mouse_Sleep_Time(int s) { return record(call("Set_Mouse_Sleep_Time", {s}), 1); }
int FakeWirelessMouseLibrary::Set_BatteryLow(int low) { return record(call("Set_BatteryLow", {low}), 1); }
int FakeWirelessMouseLibrary::Set_Light_Brightness(int a, int b)
{
    return record(call("Set_Light_Brightness", {a, b}), 1);
}
int FakeWirelessMouseLibrary::Set_Light_Color(int a, int b, int c, int d)
{
    return record(call("Set_Light_Color", {a, b, c, d}), 1);
}
int FakeWirelessMouseLibrary::Set_Light_Mode(int a, unsigned char b, unsigned char c)
{
    return record(call("Set_Light_Mode", {a, b, c}), 1);
}
// Each of the three pointers is read for 11 bytes without a null check, so callers must supply
// full arrays. Their contents become part of the text, as the arrays themselves are not kept.
int FakeWirelessMouseLibrary::Set_Light_Pattern(unsigned char *r, unsigned char *g, unsigned char *b)
{
    return record(QStringLiteral("Set_Light_Pattern(%1,%2,%3)").arg(bytes(r, 11), bytes(g, 11), bytes(b, 11)), 1);
}
int FakeWirelessMouseLibrary::Set_Light_Speed(int a, unsigned char b) { return record(call("Set_Light_Speed", {a, b}), 1); }

} // namespace kv::test
