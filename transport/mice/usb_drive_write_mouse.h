#pragma once
// The wrapper between one mouse command object and one mouse library: turns
// the object's calls into library calls with the library's few fixed
// arguments (its descriptor), keeps the six-profile tables the library fills,
// and turns the library's callbacks into signals.
//
// Threads: the wrapper lives on its command object's thread, and every method
// runs there (the library calls block). The library calls back on a thread of
// its own; a callback reaches the newest wrapper of its library through an
// atomic instance pointer, which the wrapper's destructor clears under the
// same lock the callbacks hold, copies its arguments and emits a signal that
// reaches the owner queued.
#include "transport/mice/wired_mouse_library.h"
#include "transport/mice/wireless_mouse_library.h"

#include <QObject>
#include <QVector>

#include <array>
#include <memory>
#include <optional>

namespace kv::mice {

constexpr int kMouseProfiles = 6;
// One process-wide instance pointer per library the wrappers drive.
constexpr int kWrapperSlots = 4;

struct MouseWrapperDescriptor {
    const char *name;              // the wrapper's name in log lines
    int instanceSlot;              // 0 .. kWrapperSlots - 1, one per library
    bool wireless;                 // the library's shape: wireless or wired
    int defaultDataOffset;         // SetMouseDefaultData(profile + offset)
    std::optional<int> writeMode;  // WriteSettingToMouse(mode), or no argument
    bool checkPassesVersion;       // CheckMouseFirmwareUpdate(&b), b = 0
    int levelOffset;               // SetDPI, SetDPIMaxLevel and SwitchDPIToLevel take level + offset
    int reportOffset;              // a profile report's profile and level + offset (-1 stays -1)
    bool levelMinusOneDropped;     // a report of level -1 is not handed on
    int firmwareZeroAs;            // firmware progress 0 is handed on as this
};

// The plain series mouse's, the character edition's, the co-branded mouse's
// and the wireless mouse's.
extern const MouseWrapperDescriptor kTrsMouseWrapper;
extern const MouseWrapperDescriptor kTrsMouseSorraWrapper;
extern const MouseWrapperDescriptor kMoravelMouseWrapper;
extern const MouseWrapperDescriptor kCalderMouseWirelessWrapper;

// The tables the library fills, one entry per profile.
struct MouseProfileTables {
    int currentProfile = 0;
    std::array<std::array<int, 30>, kMouseProfiles> buttons{};
    std::array<std::array<int, 18>, kMouseProfiles> performance{};
    std::array<std::array<std::array<int, 64>, kMouseProfiles>, 4> ledEffects{};
    std::array<std::array<int, 3>, kMouseProfiles> calibration{};
};

} // namespace kv::mice

class usb_drive_write_mouse : public QObject {
    Q_OBJECT
public:
    // A wired library for a wired descriptor, a wireless one for the wireless
    // descriptor; a missing one is the absent form.
    usb_drive_write_mouse(const kv::mice::MouseWrapperDescriptor &descriptor,
                          std::shared_ptr<kv::mice::WiredMouseLibrary> library, QObject *parent = nullptr);
    usb_drive_write_mouse(const kv::mice::MouseWrapperDescriptor &descriptor,
                          std::shared_ptr<kv::mice::WirelessMouseLibrary> library, QObject *parent = nullptr);
    ~usb_drive_write_mouse() override;

    const kv::mice::MouseWrapperDescriptor &descriptor() const { return m_desc; }
    bool library_available() const;
    const kv::mice::MouseProfileTables &tables() const { return m_tables; }

    bool SetUseDevice_function();
    void setcallback();
    void LoadMouseProfileSetting_function();
    void SetLedSycMode_function();
    void teeeeee_cmd(int *colours);
    void set_Button_function(int button, int function);
    void SetMacroFunction_function(int button, int mode, int count, kv::mice::MouseMacroEvent **events, char *name,
                                   int repeat);
    void SetDPI_function(int level, int x, int y);
    void SetDPIMaxLevel_function(int count);
    int SwitchDPIToLevel_function(int level);
    void SetReportRate_function(int rate);
    void DeBounce_function(int ms);
    void SetAngleSnap_function(bool on);
    void SetMouseDefData_function(int profile);
    void Set_Mouse_Profile(int profile);
    void Write_Setting_Mouse();
    bool CheckMouseFirmwareUpdate_function();
    // The library's result.
    int StartFirmwareUpdate_function();

    // --- the wireless library's own calls (0 or nothing on a wired one)
    bool CheckMouseFirmwareUpdateW_function();
    bool GetWirelessConnected_function();
    int Get_Battery_Level_function();
    int Get_BatteryLow_function();
    int GetSleepTime_function();
    void SetSleepMode_function(int sleep, int low);
    void Set_Light_Brightness_function(int a, int b);
    void Set_Light_Color_function(int a, int b, int c, int d);
    void Set_Light_Mode_function(int a, int b, int c);
    // The low bytes of the first 11 values of each array.
    void Set_Light_Pattern_function(const int *r, const int *g, const int *b);
    void Set_Light_Speed_function(int a, int b);

    // What the library's callbacks hand on (any thread).
    void ProfileDPICallBackCC_function(int profile, int level);
    void ButtonClickReportCallBackCC_function(int state, int button);
    void SetFirmwareUpdateCallBackCC_function(int progress);
    void WirelessConnectedCallBackCC_function(bool connected);

signals:
    void return_ButtonClickReportCallBack(int value);
    void return_ProfileDPICallBack(int profile, int level);
    void return_SetFirmwareUpdateCallBack(int progress);
    void return_WirelessConnectedCallBackCC(bool connected);

private:
    void logResult(const char *call, int result) const;
    void registerInstance();

    const kv::mice::MouseWrapperDescriptor &m_desc;
    // One of the two, as the descriptor's shape says.
    std::shared_ptr<kv::mice::WiredMouseLibrary> m_wired;
    std::shared_ptr<kv::mice::WirelessMouseLibrary> m_wireless;
    kv::mice::MouseProfileTables m_tables;
};

// The system's names of the four wrappers.
class usb_drive_write_trsmouse : public usb_drive_write_mouse {
public:
    explicit usb_drive_write_trsmouse(std::shared_ptr<kv::mice::WiredMouseLibrary> library, QObject *parent = nullptr)
        : usb_drive_write_mouse(kv::mice::kTrsMouseWrapper, std::move(library), parent)
    {
    }
};

class usb_drive_write_trsmouse_sorra : public usb_drive_write_mouse {
public:
    explicit usb_drive_write_trsmouse_sorra(std::shared_ptr<kv::mice::WiredMouseLibrary> library,
                                            QObject *parent = nullptr)
        : usb_drive_write_mouse(kv::mice::kTrsMouseSorraWrapper, std::move(library), parent)
    {
    }
};

class usb_drive_write_CalderMouseWireless : public usb_drive_write_mouse {
public:
    explicit usb_drive_write_CalderMouseWireless(std::shared_ptr<kv::mice::WirelessMouseLibrary> library,
                                                 QObject *parent = nullptr)
        : usb_drive_write_mouse(kv::mice::kCalderMouseWirelessWrapper, std::move(library), parent)
    {
    }
};

class usb_drive_write_moravelmouse : public usb_drive_write_mouse {
public:
    explicit usb_drive_write_moravelmouse(std::shared_ptr<kv::mice::WiredMouseLibrary> library,
                                          QObject *parent = nullptr)
        : usb_drive_write_mouse(kv::mice::kMoravelMouseWrapper, std::move(library), parent)
    {
    }
};
