/*
 * Stands in for the wireless library behind its abstract interface, so code that drives a mouse
 * can be tested without one. A test sets the public answer fields, lets the code under test make
 * its calls, then reads the recorded texts and colour blocks or fires a stored callback itself.
 * The recorded lists are guarded by a mutex; the answer fields and callback pointers are plain
 * members outside it.
 */
#pragma once
// A wireless mouse library that records every call with its arguments (as
// "SetDPIMaxLevel(4)"; pointer arguments as what they point to), keeps the
// callbacks it was given, and answers with set values.
#include "transport/mice/wireless_mouse_library.h"

#include <QStringList>
#include <QVector>

#include <mutex>

namespace kv::test {

// Most calls answer 1 whatever they are given; only the two update checks and the connection query
// have an answer a test can change. No setter feeds a getter: Set_Mouse_Sleep_Time(60) is
// recorded, yet Get_Mouse_Sleep_Time() still yields sleepTime.
class FakeWirelessMouseLibrary final : public kv::mice::WirelessMouseLibrary {
public:
    QString name() const override { return QStringLiteral("fake wireless"); }

    // Returns a copy in the order the calls were recorded, so it stays unchanged while further
    // calls come in.
    QStringList calls() const;
    QStringList callsOf(const QString &prefix) const;
    // One entry per SetLEDSyncColors() call since the last clear(): six ints, or none where the
    // pointer was null.
    QVector<QVector<int>> colourBlocks() const;
    void clear();

    // --- answers
    int checkResult = 1;
    // Answers Check_Wireless_Mouse_FirmwareUpdate() apart from checkResult, which answers
    // CheckFirmwareUpdate(), so a test can let one succeed and the other not.
    int receiverCheckResult = 1;
    int connectedResult = 1;
    // Copied byte by byte, in this order, into the caller's two-byte buffer by
    // Get_Battery_Level().
    unsigned char battery[2] = {7, 88};
    unsigned char batteryLow = 15;
    int sleepTime = 300;

    // These four stay null until the matching setter is called, so a test must register first and
    // then fire. A later registration replaces the earlier one.
    kv::mice::ProfileDpiCallback profileDpi = nullptr;
    kv::mice::ClickCallback click = nullptr;
    kv::mice::FirmwareCallback firmware = nullptr;
    kv::mice::WirelessCallback wireless = nullptr;

    int scaningConnectedDevices(unsigned char *a, unsigned char *b) override;
    int activatingDevice(int index) override;
    int SetMouseButtonCallBack(kv::mice::ButtonCallback) override;
    int SetMouseProfileDPICallBack(kv::mice::ProfileDpiCallback c) override;
    int SetMouseRGBColorCallBack(kv::mice::ColourCallback) override;
    int SetButtonClickReportCallBack(kv::mice::ClickCallback c) override;
    int SetFirmwareUpdateCallBack(kv::mice::FirmwareCallback c) override;
    int SetWirelessConnectedCallBack(kv::mice::WirelessCallback c) override;
    int LoadMouseProfileSetting(int *current, int **buttons, int **performance) override;
    int SetLEDSyncMode(int a, int b) override;
    int SetLEDSyncColors(int *colours) override;
    int SetButtonFunction(int button, int function, int p1, int p2) override;
    int SetMacroFunction(int button, int mode, int count, kv::mice::MouseMacroEvent **events, char *name,
                         int repeat) override;
    int SetDPI(int level, int x, int y) override;
    int SetDPIMaxLevel(unsigned char count) override;
    int SwitchDPIToLevel(unsigned char level) override;
    int SetReportRate(int rate, int b) override;
    int SetButtonDeBounce(int ms) override;
    int SetAngleSnap(bool on) override;
    int SetMouseDefaultData(int profile) override;
    int SetMouseProfile(int profile) override;
    int WriteSettingToMouse() override;
    int CheckFirmwareUpdate() override;
    int StartFirmwareUpdate() override;
    int Check_Wireless_Mouse_FirmwareUpdate() override;
    int GetWirelessConnected() override;
    int Get_Battery_Level(unsigned char *b) override;
    int Get_BatteryLow(unsigned char *v) override;
    int Get_Mouse_Sleep_Time(int *t) override;
    int Set_Mouse_Sleep_Time(int sleep) override;
    int Set_BatteryLow(int low) override;
    int Set_Light_Brightness(int a, int b) override;
    int Set_Light_Color(int a, int b, int c, int d) override;
    int Set_Light_Mode(int a, unsigned char b, unsigned char c) override;
    int Set_Light_Pattern(unsigned char *r, unsigned char *g, unsigned char *b) override;
    int Set_Light_Speed(int a, unsigned char b) override;

private:
    int record(const QString &text, int result);

    // Mutable because the const readers lock it as well. It guards the two lists below and nothing
    // else.
    mutable std::mutex m_mutex;
    QStringList m_calls;
    QVector<QVector<int>> m_blocks;
};

} // namespace kv::test
