#pragma once
// A wired mouse library that records every call with its arguments (as
// "SetDPI(0,800,800)"), the thread it ran on and the colour blocks it got,
// keeps the callbacks it was given so a test can fire them, and can hold one
// named call until the test releases it.
#include "transport/mice/wired_mouse_library.h"

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVector>

#include <condition_variable>
#include <mutex>

namespace kv::test {

class FakeWiredMouseLibrary final : public kv::mice::WiredMouseLibrary {
public:
    explicit FakeWiredMouseLibrary(int colourInts = 54) : m_colourInts(colourInts) {}

    QString name() const override { return QStringLiteral("fake"); }

    // --- what was called
    QStringList calls() const;
    // Calls whose text starts with `prefix`.
    QStringList callsOf(const QString &prefix) const;
    QVector<QVector<int>> colourBlocks() const;
    QVector<kv::mice::MouseMacroEvent> lastMacroEvents() const;
    QByteArray lastMacroName() const;
    QThread *threadOf(const QString &prefix) const;
    void clear();

    // --- answers
    int activateResult = 1;
    int checkResult = 1;
    int startFirmwareResult = 1;
    int switchResult = 1;
    // What LoadMouseProfileSetting writes: the current profile, and the first
    // performance int of profile p is 100 + p.
    int currentProfile = 3;

    // Holds the next call whose text starts with `prefix` until release().
    void holdNext(const QString &prefix);
    void release();
    // Waits until the held call has started.
    bool waitHeld(int ms = 5000);

    // --- the registered callbacks
    kv::mice::ButtonCallback button = nullptr;
    kv::mice::ProfileDpiCallback profileDpi = nullptr;
    kv::mice::ColourCallback colours = nullptr;
    kv::mice::CalibrationCallback calibration = nullptr;
    kv::mice::ClickCallback click = nullptr;
    kv::mice::FirmwareCallback firmware = nullptr;

    int scaningConnectedDevices() override;
    int activatingDevice(int index) override;
    int SetMouseButtonCallBack(kv::mice::ButtonCallback c) override;
    int SetMouseProfileDPICallBack(kv::mice::ProfileDpiCallback c) override;
    int SetMouseRGBColorCallBack(kv::mice::ColourCallback c) override;
    int SetSensorCalibrationCallBack(kv::mice::CalibrationCallback c) override;
    int SetButtonClickReportCallBack(kv::mice::ClickCallback c) override;
    int SetFirmwareUpdateCallBack(kv::mice::FirmwareCallback c) override;
    int LoadMouseProfileSetting(int *current, int **buttons, int **performance, int **led1, int **led2, int **led3,
                                int **led4, int **calibration) override;
    int SetLEDSyncMode(bool on) override;
    int SetLEDSyncColors(int *colours) override;
    int SetButtonFunction(int button, int function, int p1, int p2) override;
    int SetMacroFunction(int button, int mode, int count, kv::mice::MouseMacroEvent **events, char *name,
                         int repeat) override;
    int SetDPI(int level, int x, int y) override;
    int SetDPIMaxLevel(int count) override;
    int SwitchDPIToLevel(int level) override;
    int SetReportRate(int index) override;
    int SetButtonDeBounce(int ms) override;
    int SetAngleSnap(bool on) override;
    int SetMouseDefaultData(int profile) override;
    int SetMouseProfile(int profile) override;
    int WriteSettingToMouse(std::optional<int> mode) override;
    int CheckMouseFirmwareUpdate(char *versionOut) override;
    int StartFirmwareUpdate() override;

private:
    int record(const QString &text, int result);

    const int m_colourInts;
    mutable std::mutex m_mutex;
    std::condition_variable m_cv;
    QStringList m_calls;
    QVector<QThread *> m_threads;
    QVector<QVector<int>> m_blocks;
    QVector<kv::mice::MouseMacroEvent> m_macro;
    QByteArray m_macroName;
    QString m_hold;
    bool m_holding = false;
    bool m_released = false;
};

} // namespace kv::test
