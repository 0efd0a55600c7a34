#pragma once
// The lighting page's view of one device command object.
//
// What the page asks of a command object travels as values only (customised
// colours, colour stops and music colours are copies), so a page or an effect
// page that goes away leaves nothing behind in a command object, on three
// typed channels:
//   - every effect operation (settings, starts, stops, key presses, a sync
//     master's music) is one EffectCall (effect, zone, verb and the effect's
//     settings; lighting/effects/framework/effect_call.h), which the command
//     object checks against the effects it has;
//   - the device's other operations (hand-over, raw reports, flags, frame
//     painting, timers, stops, sync colours) are DeviceCalls (device_call.h);
//   - the devices' services (headset, mice, battery, desk) are ServiceCalls
//     on the port's device_service_port side (device_service_call.h).
// The few members below build the device calls the page makes most.
// Tests use a recording port.
#include "lighting/pages/device_call.h"
#include "lighting/pages/device_service_call.h"

#include "lighting/effects/framework/effect_call.h"
#include "lighting/effects/framework/effect_types.h"

#include <QByteArray>
#include <QObject>
#include <QString>

struct libusb_device_handle;

namespace kv::pages {

using kv::effects::ColourSet;
namespace fx = kv::effects;

class light_cmd_port : public QObject, public device_service_port {
    Q_OBJECT
public:
    using LedColours = kv::effects::LedColours;
    using ColourStops = kv::effects::ColourStops;

    explicit light_cmd_port(int deviceType, QObject *parent = nullptr);
    ~light_cmd_port() override;

    int device_type() const { return m_type; }

    // --- life cycle (GUI thread)
    // Moves the object to a thread of its own (when ownThread) and runs its
    // second-stage initialiser.
    virtual void start(bool ownThread) = 0;
    // Stops the object's timers and thread and releases it; later calls drop.
    virtual void shutdown() = 0;

    // The three channels.
    virtual void call(const DeviceCall &c) = 0;
    virtual void effect(const kv::effects::EffectCall &c) = 0;
    void service(const ServiceCall &c) override = 0;
    virtual bool get_game_mode() { return false; }
    // The period of the device's frames in ms (0: none known).
    virtual int frame_period_ms() const { return 0; }

    // --- the device calls the page makes most
    // The device is gone: the object stops using its handle before this returns.
    void release_usb_dev_handle() { call(dev::UsbRelease{}); }
    void set_send_cmd_flag(bool on) { call(dev::SendFlag{dev::Zone::Main, on}); }
    void start_cmd_timer() { call(dev::FrameTimerStart{}); }
    void stop_timer() { call(dev::FrameTimerStop{}); }
    void all_timer_stop() { call(dev::StopAll{}); }
    void inside_timer_stop() { call(dev::StopZone{dev::Zone::Main}); }
    void outside_all_timer_stop() { call(dev::StopZone{dev::Zone::Edge}); }
    void set_full_static_color(int r, int g, int b) { call(dev::FullColour{dev::Zone::Main, r, g, b}); }
    void set_full_outside_color(int r, int g, int b) { call(dev::FullColour{dev::Zone::Edge, r, g, b}); }
    // The hold takes effect before the call returns: while it is set the
    // object writes no frame report.
    void set_sync_hold(bool on) { call(dev::SyncHold{on}); }

signals:
    // The LEDs of one sent frame, while the device's picture is shown.
    void sand_to_keyboard_view_colors(const kv::effects::PictureFrame &colours);
    void cmd_usb_fw_version(int type, int version);
    // Keyboards: a key report and a macro report (copied bytes).
    void return_key_flag(int type, int key);
    void light_trs_return_macro_array(int type, QByteArray report);

    // Sync masters: a report for sync target `target` (its place in
    // sync_target::Served), and the fan forwarder's three reports.
    void sync_single(int target, int r, int g, int b, int level);
    void sync_frame(int target, QVector<int> r, QVector<int> g, QVector<int> b);
    void sync_music(int target, int mode, QVector<int> levels);
    void fan_single(int r, int g, int b, int level);
    void fan_frame(QVector<int> r, QVector<int> g, QVector<int> b, QVector<float> brightness);
    void fan_music(int mode, QVector<int> levels);

    // Device service reports.
    void BatteryValue(int level);
    void return_Get_BatteryLow_function(int value);
    void return_GetSleepTime_function(int value);
    void Read_KeyCode(int code);
    void Get_ALL_Data(QVector<int> values);
    void return_ButtonClickReportCallBack_cmd(int key);
    void return_SetFirmwareUpdateCallBack_cmd(int value);
    // The mouse object's answer to the start of its firmware update (0: not started).
    void return_StartFirmwareUpdate_cmd(int result);
    void return_ProfileDPICallBack_cmd(int profile, int dpi);
    void return_WirelessConnectedCallBackCC(bool connected);
    // The mouse library's answers to the firmware checks, kept current by the
    // mouse object on its own thread (receiver, wireless mouse).
    void CheckMouseFirmwareUpdate_value(bool needed);
    void CheckMouseFirmwareUpdateW_value(bool needed);
    void emitCalderDeskNowHeight(int height);
    void emitCalderDeskUpLimit(int limit);
    void emitCalderDeskDownLimit(int limit);

private:
    const int m_type;
};

} // namespace kv::pages
