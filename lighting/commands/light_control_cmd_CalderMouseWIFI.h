#pragma once
// The wireless mouse (device type 14): two zones. On its cable (or without
// its receiver) it is lit from the host like the wired mice; on its receiver
// alone it runs its light effects itself (hardware-effect mode): the object
// keeps one light record per zone, which the effect calls change and which
// are written to the mouse, while a frame tick only updates the picture.
#include "lighting/commands/light_control_cmd_mouse.h"

#include <array>
#include <functional>

namespace kv::commands {

// Where the mice's active profiles are kept (1-based slot numbers per type,
// 0 while none is stored): read and written from the mouse's thread, so the
// keeper is one that any thread may use.
struct ProfileRecord {
    std::function<int(int type)> number;
    std::function<void(int type, int number)> store;
};

const MouseDescriptor &calderMouseWirelessDescriptor();

// The mouse's own light settings of one zone.
struct ZoneLight {
    int mode = 1;  // 1 static, 2 pulse, 3 flash, 4 wave, 6 spectrum, 7 reactive
    int parameter = 0;
    int speed = 50;
    int brightness = 255;
    int r = 255, g = 0, b = 0;
};
constexpr int kStaticZoneMode = 1;
constexpr int kWirelessZones = 2;
using ZoneLights = std::array<ZoneLight, kWirelessZones>;

// The codes of the page's values 0..4; any other value has the last one.
int wirelessSpeedCode(int value);       // pulse, spectrum, wave, reactive
int wirelessFlashSpeedCode(int value);  // flash
int wirelessBrightnessCode(int value);  // spectrum, wave, reactive

} // namespace kv::commands

class light_control_cmd_CalderMouseWIFI : public light_control_cmd_mouse {
    Q_OBJECT
public:
    // libraries empty: the process's (the wireless library is absent on Linux).
    explicit light_control_cmd_CalderMouseWIFI(kv::commands::MouseLibrarySource libraries = {},
                                               QObject *parent = nullptr);

    // The receiver is there and the cable is not, as the shared flags say now.
    bool hardware_mode() const;
    // The presence flags; set before the object's thread starts. Without
    // them the mouse counts as absent.
    void set_shared_flags(const kv::commands::SharedFlags &flags) { m_flags = flags; }
    kv::commands::ZoneLights zone_lights() const { return m_zones; }
    // The keeper of the stored profiles; set before the object's thread starts.
    // Without one, a report while the mouse is not shown is only logged.
    void set_profile_record(kv::commands::ProfileRecord record) { m_profiles = std::move(record); }

    // In hardware-effect mode, regions 0, 1 and 4 also set and write the zones.
    void set_full_mouse_static_color(int region, int r, int g, int b) override;

    // --- wireless settings; each answer comes back as a signal
    void GetBatteryValue();
    void mouse_GetWirelessConnected();
    void mouse_CheckMouseFirmwareUpdateW();
    void SetSleepMode(int sleep, int low);

public slots:
    // The colours are not used: the zones keep theirs.
    void receiveSyncRGB(QVector<int> r, QVector<int> g, QVector<int> b);
    // Emitted while the mouse is shown (its device context) or reports its
    // stored profile; otherwise the report's profile becomes the stored one
    // and nothing is emitted.
    void return_ProfileDPICallBack_function(int profile, int level) override;
    void return_WirelessConnectedCallBackCC_function(bool connected);

signals:
    void BatteryValue(int value);
    void return_GetSleepTime_function(int value);
    void return_Get_BatteryLow_function(int value);
    void return_WirelessConnectedCallBackCC_cmd(bool connected);
    void return_GetWirelessConnected_cmd(bool connected);
    void return_CheckMouseFirmwareUpdateW_cmd(bool update);

protected:
    bool sends_to_library() const override { return !hardware_mode(); }
    void take_over(usb_drive_write_mouse &w) override;
    void wrapper_made(usb_drive_write_mouse &w) override;
    void effect_taken(const kv::effects::EffectCall &call) override;

private:
    // Writes both zones' records, then one write of the settings.
    void write_zone_settings();
    // The zones a region addresses (4: both).
    template <class F>
    void for_zones(int region, F f);

    kv::commands::ZoneLights m_zones{};  // GUI thread
    kv::commands::ProfileRecord m_profiles;
    kv::commands::SharedFlags m_flags;
};
