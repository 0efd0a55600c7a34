#pragma once
// The devices' services the window calls that have nothing to do with
// lighting: the fan-brand headset's sound settings, the second-series
// headset's volume, the wireless mouse's battery, sleep and link, the mice's
// keys, profiles and firmware, and the motorised desk; and their reports,
// re-emitted for the window. Each call goes as one typed ServiceCall to the
// port of the model that has the service (device_service_call.h).
//
// Threads: GUI thread; the reports reach it queued from the objects' threads.
#include "core/device_catalogue.h"
#include "lighting/pages/light_cmd_port.h"

#include "platform/audio_lib.h"

#include <QObject>

#include <array>
#include <functional>
#include <memory>

namespace kv::pages {

class device_services : public QObject {
    Q_OBJECT
public:
    // ports: the lighting page's port of a type (null: none); the type shown now.
    using PortOf = std::function<light_cmd_port *(int type)>;
    device_services(PortOf ports, std::function<int()> shownType, std::shared_ptr<kv::AudioLib> audio,
                    QObject *parent = nullptr);

    // The reports of a type's port, and the desk's moves to it.
    void connect_reports(light_cmd_port *cmd, int type);

    // ---- the fan-brand headset
    void HeadSet_Set_Enable_Equalizer(bool on);
    void HeadSet_Set_Enable_Speakers_71S(bool on);
    void HeadSet_Set_Enable_Speakers_AB(bool on);
    void HeadSet_Set_Enable_Speakers_DB(bool on);
    void HeadSet_Set_Enable_Speakers_SV(bool on);
    void HeadSet_Set_Enable_Speakers_VC(bool on);
    void HeadSet_Set_Enable_Speakers_VoC(bool on);
    void HeadSet_Set_Mic(const QVector<int> &values);
    void HeadSet_Set_Mic_HZ(int code);
    void HeadSet_Set_Speakers_71S(const QVector<int> &values);
    void HeadSet_Set_Speakers_AB(const QVector<int> &values);
    void HeadSet_Set_Speakers_DB(const QVector<int> &values);
    void HeadSet_Set_Speakers_SV(const QVector<int> &values);
    void HeadSet_Set_Speakers_VC(int volume);
    void HeadSet_Set_Speakers_VC_HZ(const QVector<int> &values);
    void HeadSet_Set_Speakers_VoC(const QVector<int> &values);
    void Headset_set_Equalizer(const QVector<int> &bands);
    // ---- the second-series headset: the default audio output
    void CalderHeadSet_Set_Enable_Speakers_VC(bool on);
    void CalderHeadSet_Set_Speakers_VC(int volume);
    void CalderHeadSet_Set_Speakers_VC_HZ(const QVector<int> &values);
    void Return_CalderV8_ALL_Data_Function();

    // ---- the wireless mouse
    void GetBatteryValue();
    void Set_Sleep_Mode(int a, int b);
    // Answered from the wireless mouse's last report; nothing waits for it.
    bool return_GetWirelessConnected() const;

    // ---- the current mouse's services (a model owning a mouse key page); other types: nothing.
    // A macro for a button: the library's macro mode, the events (copied)
    // and the repeat count; then the mouse is written.
    void mouse_Macro_function(int button, int mode, const MouseKeyEvents &events, int repeat);
    void mouse_SingleKey_function(int button, int key);
    void mouse_WriteMouse_function();
    void mouse_change_profile_function(int profile);
    void mouse_performanceView_function(const QVector<int> &record);
    void mouse_reset_profile_function(int value);
    void mouse_start_fw_update(int type);
    // The mouse library's last answers, as the mouse objects reported them.
    bool mouse_CheckMouseFirmwareUpdate() const;
    bool mouse_moravelmouse_CheckMouseFirmwareUpdate() const;
    bool mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate() const;
    bool mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW() const;

    // ---- the desk
    void SetCalderDeskControlValue(int height, int upper, int lower);
    void setCalderDeskMoveUp();
    void setCalderDeskMoveDown();
    void setCalderDeskMoveStop();

signals:
    // The mice's firmware and DPI reports carry the type first.
    void Return_BatteryValue(int level);
    void Return_GetBatteryLow(int value);
    void Return_GetSleepTime(int value);
    void Read_KeyCode(int code);
    void Get_WirraPro_ALL_Data(QVector<int> values);
    void light_cmd_mouse_key_flag(int key);
    void light_cmd_moravelmouse_key_flag(int key);
    void light_cmd_CalderMouseW_key_flag(int key);
    void return_SetFirmwareUpdateCallBack_light(int type, int value);
    void return_StartFirmwareUpdate_light(int type, int result);
    void return_ProfileDPICallBack_light(int type, int profile, int dpi);
    void return_WirelessConnectedCallBackCC_light(bool connected);
    void emitCalderDeskNowHeight(int height);
    void emitCalderDeskUpLimit(int limit);
    void emitCalderDeskDownLimit(int limit);
    void emitCalderDeskMoveUp();
    void emitCalderDeskMoveDown();
    void emitCalderDeskMoveStop();
    // A key of the wireless mouse went down (before light_cmd_CalderMouseW_key_flag),
    // for the lighting page's key-driven effect.
    void wireless_mouse_key(int key);

private:
    light_cmd_port *port(int type) const { return m_ports ? m_ports(type) : nullptr; }
    // The current type's mouse port, or null.
    light_cmd_port *current_mouse() const;
    void headset(const ServiceCall &call);

    PortOf m_ports;
    std::function<int()> m_shownType;
    std::shared_ptr<kv::AudioLib> m_audio;
    // The mice's last reports: the firmware checks and the link.
    std::array<bool, kv_catalogue::kTypeCount> m_fwUpdateNeeded{};
    bool m_fwUpdateNeededW = false;
    bool m_wirelessConnected = false;
};

} // namespace kv::pages
