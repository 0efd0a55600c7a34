#pragma once
// The wired mice's libraries as the program sees them: one interface for the
// library shape that the series and co-branded mice share, named after the
// library's exports (without their prefix). The program loads our own builds
// from its folder by absolute path; a library that is missing, or lacks an
// export, is replaced by the absent form, whose calls fail (0) and say so in
// the log once.
//
// Every call blocks until the library is done with the mouse, for up to
// seconds: callers make them on the mouse command object's thread only.
// Callbacks run on the library's own thread.
#include <QString>

#include <memory>
#include <optional>

namespace kv::mice {

// One recorded macro event, as the libraries take them.
struct MouseMacroEvent {
    int key = 0;
    int flag = 0;
    int delay = 0;
};

using ButtonCallback = bool (*)(int state, int button);
using ProfileDpiCallback = bool (*)(int profile, int level, int x, int y);
using ColourCallback = bool (*)(int *colours);
using CalibrationCallback = bool (*)(bool success, int value);
using ClickCallback = bool (*)(int state, int button);
using FirmwareCallback = bool (*)(int progress);

class WiredMouseLibrary {
public:
    virtual ~WiredMouseLibrary() = default;
    // False for the absent form.
    virtual bool available() const { return true; }
    // The library's file name, for log lines.
    virtual QString name() const = 0;

    virtual int scaningConnectedDevices() = 0;
    virtual int activatingDevice(int index) = 0;
    virtual int SetMouseButtonCallBack(ButtonCallback callback) = 0;
    virtual int SetMouseProfileDPICallBack(ProfileDpiCallback callback) = 0;
    virtual int SetMouseRGBColorCallBack(ColourCallback callback) = 0;
    virtual int SetSensorCalibrationCallBack(CalibrationCallback callback) = 0;
    virtual int SetButtonClickReportCallBack(ClickCallback callback) = 0;
    virtual int SetFirmwareUpdateCallBack(FirmwareCallback callback) = 0;
    // Six pointers per table, one buffer per profile (buttons 30 ints,
    // performance 18, LED blocks 64 each, calibration 3).
    virtual int LoadMouseProfileSetting(int *current, int **buttons, int **performance, int **led1, int **led2,
                                        int **led3, int **led4, int **calibration) = 0;
    virtual int SetLEDSyncMode(bool on) = 0;
    // Red, green and blue per LED, in LED order.
    virtual int SetLEDSyncColors(int *colours) = 0;
    virtual int SetButtonFunction(int button, int function, int p1, int p2) = 0;
    virtual int SetMacroFunction(int button, int mode, int count, MouseMacroEvent **events, char *name,
                                 int repeat) = 0;
    virtual int SetDPI(int level, int x, int y) = 0;
    virtual int SetDPIMaxLevel(int count) = 0;
    virtual int SwitchDPIToLevel(int level) = 0;
    virtual int SetReportRate(int index) = 0;
    virtual int SetButtonDeBounce(int ms) = 0;
    virtual int SetAngleSnap(bool on) = 0;
    virtual int SetMouseDefaultData(int profile) = 0;
    virtual int SetMouseProfile(int profile) = 0;
    // Without a mode for the libraries whose export takes none.
    virtual int WriteSettingToMouse(std::optional<int> mode) = 0;
    // Null for the libraries whose export takes no version buffer.
    virtual int CheckMouseFirmwareUpdate(char *versionOut) = 0;
    virtual int StartFirmwareUpdate() = 0;
};

class AbsentWiredMouseLibrary final : public WiredMouseLibrary {
public:
    explicit AbsentWiredMouseLibrary(QString name);

    bool available() const override { return false; }
    QString name() const override { return m_name; }

    int scaningConnectedDevices() override { return refuse("scaningConnectedDevices"); }
    int activatingDevice(int) override { return refuse("activatingDevice"); }
    int SetMouseButtonCallBack(ButtonCallback) override { return refuse("SetMouseButtonCallBack"); }
    int SetMouseProfileDPICallBack(ProfileDpiCallback) override { return refuse("SetMouseProfileDPICallBack"); }
    int SetMouseRGBColorCallBack(ColourCallback) override { return refuse("SetMouseRGBColorCallBack"); }
    int SetSensorCalibrationCallBack(CalibrationCallback) override { return refuse("SetSensorCalibrationCallBack"); }
    int SetButtonClickReportCallBack(ClickCallback) override { return refuse("SetButtonClickReportCallBack"); }
    int SetFirmwareUpdateCallBack(FirmwareCallback) override { return refuse("SetFirmwareUpdateCallBack"); }
    int LoadMouseProfileSetting(int *, int **, int **, int **, int **, int **, int **, int **) override
    {
        return refuse("LoadMouseProfileSetting");
    }
    int SetLEDSyncMode(bool) override { return refuse("SetLEDSyncMode"); }
    int SetLEDSyncColors(int *) override { return refuse("SetLEDSyncColors"); }
    int SetButtonFunction(int, int, int, int) override { return refuse("SetButtonFunction"); }
    int SetMacroFunction(int, int, int, MouseMacroEvent **, char *, int) override
    {
        return refuse("SetMacroFunction");
    }
    int SetDPI(int, int, int) override { return refuse("SetDPI"); }
    int SetDPIMaxLevel(int) override { return refuse("SetDPIMaxLevel"); }
    int SwitchDPIToLevel(int) override { return refuse("SwitchDPIToLevel"); }
    int SetReportRate(int) override { return refuse("SetReportRate"); }
    int SetButtonDeBounce(int) override { return refuse("SetButtonDeBounce"); }
    int SetAngleSnap(bool) override { return refuse("SetAngleSnap"); }
    int SetMouseDefaultData(int) override { return refuse("SetMouseDefaultData"); }
    int SetMouseProfile(int) override { return refuse("SetMouseProfile"); }
    int WriteSettingToMouse(std::optional<int>) override { return refuse("WriteSettingToMouse"); }
    int CheckMouseFirmwareUpdate(char *) override { return refuse("CheckMouseFirmwareUpdate"); }
    int StartFirmwareUpdate() override { return refuse("StartFirmwareUpdate"); }

    // Calls refused so far.
    int refused() const { return m_refused; }

private:
    int refuse(const char *call);

    const QString m_name;
    int m_refused = 0;
};

// The wired libraries the program knows.
enum class WiredLibraryId : int {
    Tarsis,        // the plain series mouse's outside library: none on Linux
    TarsisSre,     // libTARSISSRE.so, the character edition's
    MoravelWired,  // libMoravel_Wired.so, the co-branded mouse's
};
constexpr int kWiredLibraryCount = 3;

struct WiredLibraryShape {
    WiredLibraryId id;
    const char *file;        // in the program's folder; null: none exists here
    const char *prefix;      // of every export
    bool writeTakesMode;     // WriteSettingToMouse(int)
    bool checkTakesVersion;  // CheckMouseFirmwareUpdate(char *)
};

const WiredLibraryShape &wiredLibraryShape(WiredLibraryId id);

// The library of a shape from an explicit file (absolute path), with every
// export the program calls resolved; the absent form, logged, otherwise.
std::shared_ptr<WiredMouseLibrary> loadWiredMouseLibrary(const WiredLibraryShape &shape, const QString &file);
// The same from the program's own folder.
std::shared_ptr<WiredMouseLibrary> loadWiredMouseLibrary(WiredLibraryId id);
// The process's one instance of each library, loaded at the first request and
// kept until the process ends (its callbacks may still run).
std::shared_ptr<WiredMouseLibrary> processWiredMouseLibrary(WiredLibraryId id);

} // namespace kv::mice
