// The mouse library's behaviour, once for both builds: the device table and
// active interface, the six profile images and their shadows, the setters,
// profile load and write, macros, firmware update and the mouse's own event
// reports. The exported functions of each build forward to one instance.
//
// Threads: the exports run in the caller's thread and are serialised by one
// lock. A monitor thread, started by the first activation, reads the mouse's
// event reports and drives the firmware sender every 800 ms; the callbacks run
// on that thread.
#pragma once

#include "devicelib/hid/hidclient.h"
#include "devicelib/mouse/busyrecord.h"
#include "devicelib/mouse/mousebuild.h"
#include "devicelib/mouse/mouseimage.h"
#include "devicelib/mouse/mousemacro.h"
#include "devicelib/mouse/mouseprotocol.h"
#include "devicelib/mouse/mouseresources.h"

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace kvmouse {

using ColourCallback = bool (*)(int *colours);
using ButtonCallback = bool (*)(int state, int button);
using ProfileDpiCallback = bool (*)(int profile, int level, int x, int y);
using CalibrationCallback = bool (*)(bool success, int value);
using FirmwareCallback = bool (*)(int progress);
using ClickCallback = bool (*)(int state, int button);

struct CalibrationRecord {
    int value = 0;
    int pairX = 0;
    int pairY = 0;
    int level = 0;
};

class MouseLibrary {
public:
    struct Options {
        std::shared_ptr<kvhid::HidBackend> backend;   // null: hidapi
        std::shared_ptr<MouseClock> clock;            // null: real pauses
        std::shared_ptr<MouseResources> resources;    // null: built-in data and settings
        std::string busyFolder;                       // empty: $XDG_RUNTIME_DIR
        bool monitorThread = true;                    // false: a test drives events and ticks
        int firmwareTickMs = 800;
    };

    static constexpr int kMaxFirmwareFailures = 20;
    static constexpr int kMaxFirmwareRestarts = 5;
    static constexpr int kFirmwareBlocks = 24;
    static constexpr int kMaxProfileRefusals = 6;

    MouseLibrary(const MouseBuild &build, Options options);
    explicit MouseLibrary(const MouseBuild &build);
    ~MouseLibrary();
    MouseLibrary(const MouseLibrary &) = delete;
    MouseLibrary &operator=(const MouseLibrary &) = delete;

    // The exports (1 success, 0 failure).
    int scaningConnectedDevices();
    int activatingDevice(int index);
    int SetUseDevice(const wchar_t *pathPart);
    int LoadMouseProfileSetting(int *current, int **buttons, int **performance, int **zone1, int **zone2,
                                int **zone3, int **zone4, int **calibration);
    int SetDPI(int level, int x, int y);
    int SwitchDPIToLevel(int level);
    int SetDPIMaxLevel(int count);
    int SetAngleSnap(bool on);
    int SetButtonDeBounce(int milliseconds);
    int SetReportRate(int index);
    int SetSensorON(bool on);
    int SetButtonFunction(int button, int function, int p1, int p2);
    int SetMacroFunction(int button, int mode, int count, MacroEvent **events, const char *text, int repeat);
    int SetSensorCalibration(int mode, int value, int level);
    int SetZoneLED(const int *record, int zone);
    int WriteSettingToMouse(int mode = 1);   // mode 0: byte by byte (second build)
    int SetLEDSyncMode(bool on);
    int SetLEDSyncColors(const int *colours);
    int SetMouseProfile(int profile);
    int CheckMouseFirmwareUpdate(char *versionOut = nullptr);
    int StartFirmwareUpdate();
    int SetMouseDefaultData(int profile);
    int Get_Mouse_Hand();
    int STOPDLLFunction();
    int ClearDLLData();
    int SetMouseRGBColorCallBack(ColourCallback callback);
    int SetMouseButtonCallBack(ButtonCallback callback);
    int SetMouseProfileDPICallBack(ProfileDpiCallback callback);
    int SetSensorCalibrationCallBack(CalibrationCallback callback);
    int SetFirmwareUpdateCallBack(FirmwareCallback callback);
    int SetButtonClickReportCallBack(ClickCallback callback);

    // Monitor side; public so that tests can drive them.
    void handleInputReport(const uint8_t *report, size_t length);
    void firmwareTick();
    bool firmwareRunning() const { return m_firmwareRunning; }
    bool monitorStarted() const { return m_monitor.joinable(); }

    // State, for tests.
    ProfileImage image(int profile) const;
    ProfileImage shadow(int profile) const;
    CalibrationRecord calibrationRecord(int profile) const;
    int currentProfile() const;
    bool isLoaded() const { return m_loaded; }
    bool isBusy() const;
    std::wstring activePath() const;
    std::wstring bootPathA() const;
    std::wstring bootPathB() const;
    bool oldFirmware() const { return m_oldFirmware; }
    bool updateFinished() const { return m_updateFinished; }
    const MouseBuild &build() const { return m_build; }

private:
    struct FirmwareState {
        std::vector<uint8_t> image;
        int blockIndex = 0;
        int failures = 0;
        int restarts = 0;
        std::wstring pathA;
        std::wstring pathB;
    };

    bool moravel() const { return m_build.variant == MouseVariant::Moravel; }
    // The setters that only edit the current profile's image: 0 while busy, else 1.
    int editCurrentImage(const std::function<void(ProfileImage &image)> &edit);
    void ensureMonitor();
    void monitorLoop();
    void stopMonitor();
    bool findEventDevice(CHidClient &client, HidHandle &device);

    // Sends on the active path.
    bool command(std::initializer_list<uint8_t> bytes, int pauseMs);
    Report readReply(uint8_t reportId);
    bool readOnboardByte(int address, uint8_t &value);
    int writeSettings(int mode);
    int restoreFactory(int profile);
    int queryFirmware(char *versionOut);
    bool writePreamble(const std::vector<uint8_t> &preamble, int first, int last);
    void endFirmwareUpdate();
    std::wstring findBootPath(CHidClient &client, uint16_t pid, bool mouseClass, const wchar_t *part, bool &tableEmpty);
    void reportProgress(int progress);

    const MouseBuild &m_build;
    std::shared_ptr<kvhid::HidBackend> m_backend;
    std::shared_ptr<MouseClock> m_clock;
    std::shared_ptr<MouseResources> m_resources;
    bool m_useMonitorThread;
    int m_firmwareTickMs;

    std::recursive_mutex m_exportMutex;   // the exports, one at a time
    CHidClient m_hid;                     // the device table of the exports
    MouseChannel m_channel;

    mutable std::mutex m_stateMutex;      // images, shadows, calibration, profile, path
    std::wstring m_activePath;
    ProfileImage m_images[kProfileCount] = {};
    ProfileImage m_shadows[kProfileCount] = {};
    CalibrationRecord m_calibration[kProfileCount];
    int m_currentProfile = 0;
    int m_handedness = 0;

    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_busyFlag{false};
    std::atomic<bool> m_oldFirmware{false};
    std::atomic<bool> m_updateFinished{false};
    BusyRecord m_busy;

    std::atomic<ColourCallback> m_colourCallback{nullptr};
    std::atomic<ButtonCallback> m_buttonCallback{nullptr};
    std::atomic<ProfileDpiCallback> m_profileDpiCallback{nullptr};
    std::atomic<CalibrationCallback> m_calibrationCallback{nullptr};
    std::atomic<FirmwareCallback> m_firmwareCallback{nullptr};
    std::atomic<ClickCallback> m_clickCallback{nullptr};

    mutable std::mutex m_firmwareMutex;   // the sender's state; ticks run one at a time
    FirmwareState m_firmware;
    CHidClient m_firmwareHid;             // the sender's own table of boot interfaces
    MouseClock &m_firmwareClock;
    MouseChannel m_firmwareChannel;
    std::atomic<bool> m_firmwareRunning{false};

    std::mutex m_monitorMutex;
    std::condition_variable m_monitorWake;
    std::atomic<bool> m_monitorStop{false};
    std::atomic<bool> m_rescanEvents{true};
    std::thread m_monitor;
};

} // namespace kvmouse
