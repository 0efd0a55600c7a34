// Relays of the lighting page: the devices' services the window calls
// (headsets, wireless mouse, mice, desk) and their reports, the sync masters'
// colours for the synchronised devices and the fans, and the sync take-over.
#include "lighting/pages/light_control_view.h"

#include "lighting/pages/light_pages_log.h"

#include "core/device_models.h"
#include "core/singleton_profiledata.h"

#include <QDebug>

namespace kv::pages {

namespace {

using V = light_control_view;

// The services below belong to one model each: its command object alone has
// them, so the relay names that model once here (a row column would hold
// this same single type).
// The fan-brand headset's audio settings go to its command object.
constexpr int kAudioHeadset = 8;
// The second-series headset reports its keys too.
constexpr int kCalderHeadset = 20;
// The wireless mouse's battery, sleep and link: the model whose key page is
// the wireless mouse's.
constexpr int kWirelessMouse = kv_catalogue::type_of_key_page(kv_catalogue::KeyPage::WirelessMouse);
static_assert(kWirelessMouse >= 0, "a model row owns the wireless mouse's key page");
// The motorised desk.
constexpr int kDesk = 19;

// The page's relays of the three mice.
struct MouseRelay {
    int type;
    int profileOffset;  // added to a profile number on its way to the mouse
    void (V::*key)(int);
    void (V::*firmware)(int);
};

const MouseRelay kMouseRelays[] = {
    {6, 0, &V::return_mouse_key_flag_function, &V::return_SetFirmwareUpdateCallBack_mouse},
    {13, 0, &V::return_moravelmouse_key_flag_function, &V::return_SetFirmwareUpdateCallBack_Moravelmouse},
    {kWirelessMouse, 1, &V::return_CalderMouseW_key_flag_function, &V::return_SetFirmwareUpdateCallBack_CalderMouseW},
};

const MouseRelay *mouse_relay(int type)
{
    for (const MouseRelay &m : kMouseRelays) {
        if (m.type == type)
            return &m;
    }
    return nullptr;
}

// One sync target: the page's three relay slots, its four signals and the
// device types that receive them.
struct SyncRelay {
    void (V::*single)(int, int, int, int);
    void (V::*frame)(QVector<int>, QVector<int>, QVector<int>);
    void (V::*music)(int, QVector<int>);
    void (V::*sendSingle)(int, int, int);
    void (V::*sendFrame)(QVector<int>, QVector<int>, QVector<int>);
    void (V::*sendMode)(int);
    void (V::*sendLevels)(QVector<int>);
    int receivers[2];  // -1: none
};

// In the sync masters' order of targets.
const SyncRelay kSyncRelays[] = {
    {&V::full_all_sendCommandCustomSingle_KVRMousePad_function, &V::sendCommandCustomSingle_KVRMousePad_function, &V::sendCommandCustomMusic_KVRMousePad_function,
     &V::sendSingleRGBToKVRMousePad, &V::sendRGBToKVRMousePad, &V::sendMusicModeToKVRMousePad, &V::sendMusicToKVRMousePad, {4, -1}},
    {&V::full_all_sendCommandCustomSingle_KVRHeadsetStand_function, &V::sendCommandCustomSingle_KVRHeadsetStand, &V::sendCommandCustomMusic_KVRHeadsetStand_function,
     &V::sendSingleRGBToKVRHeadStand, &V::sendRGBToKVRHeadStand, &V::sendMusicModeToKVRHeadsetStand, &V::sendMusicToKVRHeadsetStand, {3, -1}},
    {&V::full_all_sendCommandCustomSingle_KVRDesk_function, &V::sendCommandCustomSingle_KVRDesk, &V::sendCommandCustomMusic_KVRDesk_function,
     &V::sendSingleRGBToTrsDesk, &V::sendRGBToTrsDesk, &V::sendMusicModeToKVRDesk, &V::sendMusicToKVRDesk, {2, -1}},
    {&V::full_all_sendCommandCustomSingle_KVRExMousePad_function, &V::sendCommandCustomSingle_KVRExMousePad, &V::sendCommandCustomMusic_KVRExMousePad_function,
     &V::sendSingleRGBToTrsExMousePad, &V::sendRGBToTrsExMousePad, &V::sendMusicModeToKVRExMousePad, &V::sendMusicToKVRExMousePad, {7, -1}},
    {&V::full_all_sendCommandCustomSingle_KVRTrsMouse_function, &V::sendCommandCustomSingle_KVRTrsMouse, &V::sendCommandCustomMusic_KVRTrsMouse_function,
     &V::sendSingleRGBToTrsMouse, &V::sendRGBToTrsMouse, &V::sendMusicModeToKVRTrsMouse, &V::sendMusicToKVRTrsMouse, {6, -1}},
    {&V::full_all_sendCommandCustomSingle_CalderMouse_function, &V::sendCommandCustomSingle_CalderMouse, &V::sendCommandCustomMusic_CalderMouse_function,
     &V::sendSingleRGBToCalderMouse, &V::sendRGBToCalderMouse, &V::sendMusicModeToCalderMouse, &V::sendMusicToCalderMouse, {13, 14}},
    {&V::full_all_sendCommandCustomSingle_CalderMousePad_function, &V::sendCommandCustomSingle_CalderMousePad, &V::sendCommandCustomMusic_CalderMousePad_function,
     &V::sendSingleRGBToCalderMousePad, &V::sendRGBToCalderMousePad, &V::sendMusicModeToCalderMousePad, &V::sendMusicToCalderMousePad, {18, -1}},
    {&V::full_all_sendCommandCustomSingle_CalderBungee_function, &V::sendCommandCustomSingle_CalderBungee, &V::sendCommandCustomMusic_CalderBungee_function,
     &V::sendSingleRGBToCalderBungee, &V::sendRGBToCalderBungee, &V::sendMusicModeToCalderBungee, &V::sendMusicToCalderBungee, {17, -1}},
    {&V::full_all_sendCommandCustomSingle_CalderHeadsetStand_function, &V::sendCommandCustomSingle_CalderHeadsetStand, &V::sendCommandCustomMusic_CalderHeadsetStand_function,
     &V::sendSingleRGBToCalderHeadsetStand, &V::sendRGBToCalderHeadsetStand, &V::sendMusicModeToCalderHeadsetStand, &V::sendMusicToCalderHeadsetStand, {16, -1}},
    {&V::full_all_sendCommandCustomSingle_CalderDesk_function, &V::sendCommandCustomSingle_CalderDesk, &V::sendCommandCustomMusic_CalderDesk_function,
     &V::sendSingleRGBToCalderDesk, &V::sendRGBToCalderDesk, &V::sendMusicModeToCalderDesk, &V::sendMusicToCalderDesk, {19, -1}},
};
static_assert(sizeof(kSyncRelays) / sizeof(kSyncRelays[0]) == 10);

// Sync codes of the take-over: the device type each one names.
struct SyncCode {
    int code;
    int type;
    bool keyboard;  // the key-area and edge effects stop first; no open
};

const SyncCode kSyncCodes[] = {
    {3, 1, true},   {4, 6, false},   {5, 4, false},   {6, 3, false},   {7, 2, false},   {14, 7, false},
    {15, 5, true},  {17, 13, false}, {18, 18, false}, {19, 17, false}, {20, 16, false}, {21, 19, false},
};

const SyncCode *sync_code(int code)
{
    for (const SyncCode &c : kSyncCodes) {
        if (c.code == code)
            return &c;
    }
    return nullptr;
}

int now_type() { return Singleton_ProfileData::getInstance()->getNowUseDeviceCount(); }

} // namespace

// ------------------------------------------------------------ wiring

void light_control_view::connect_service_reports(light_cmd_port *cmd, int type)
{
    if (type == kAudioHeadset || type == kCalderHeadset)
        connect(cmd, &light_cmd_port::Read_KeyCode, this, &V::Read_KeyCode_Function);
    if (type == kAudioHeadset)
        connect(cmd, &light_cmd_port::Get_ALL_Data, this, &V::Return_WirraPro_ALL_Data_Function);
    if (type == kWirelessMouse) {
        connect(cmd, &light_cmd_port::BatteryValue, this, &V::ReturnBatteryValue);
        connect(cmd, &light_cmd_port::return_Get_BatteryLow_function, this, &V::ReturnGetBatteryLow);
        connect(cmd, &light_cmd_port::return_GetSleepTime_function, this, &V::ReturnGetSleepTime);
        connect(cmd, &light_cmd_port::return_WirelessConnectedCallBackCC, this,
                &V::return_WirelessConnectedCallBackCC_mouse);
        connect(cmd, &light_cmd_port::CheckMouseFirmwareUpdateW_value, this,
                [this](bool needed) { m_fwUpdateNeededW = needed; });
    }
    if (const MouseRelay *m = mouse_relay(type)) {
        connect(cmd, &light_cmd_port::return_ButtonClickReportCallBack_cmd, this, m->key);
        connect(cmd, &light_cmd_port::return_SetFirmwareUpdateCallBack_cmd, this, m->firmware);
        connect(cmd, &light_cmd_port::return_StartFirmwareUpdate_cmd, this,
                [this, type](int result) { emit return_StartFirmwareUpdate_light(type, result); });
        connect(cmd, &light_cmd_port::return_ProfileDPICallBack_cmd, this,
                [this, type](int profile, int dpi) { return_ProfileDPICallBack_mouse(type, profile, dpi); });
        connect(cmd, &light_cmd_port::CheckMouseFirmwareUpdate_value, this,
                [this, type](bool needed) { m_fwUpdateNeeded[type] = needed; });
    }
    if (type == kDesk) {
        connect(cmd, &light_cmd_port::emitCalderDeskNowHeight, this, &V::getCalderDeskNowHeight);
        connect(cmd, &light_cmd_port::emitCalderDeskUpLimit, this, &V::getCalderDeskUpLimit);
        connect(cmd, &light_cmd_port::emitCalderDeskDownLimit, this, &V::getCalderDeskDownLimit);
        connect(this, &V::emitCalderDeskMoveUp, cmd, [cmd] { cmd->service(CmdOp::setCalderDeskMoveUp, {}); });
        connect(this, &V::emitCalderDeskMoveDown, cmd, [cmd] { cmd->service(CmdOp::setCalderDeskMoveDown, {}); });
        connect(this, &V::emitCalderDeskMoveStop, cmd, [cmd] { cmd->service(CmdOp::setCalderDeskMoveStop, {}); });
    }
}

void light_control_view::connect_sync_relays(light_cmd_port *cmd, int type)
{
    if (types::kSyncMasters.has(type)) {
        // In the sync master's thread: the relay slots only emit.
        auto relay = [](int target) { return target >= 0 && target < 10 ? &kSyncRelays[target] : nullptr; };
        connect(cmd, &light_cmd_port::sync_single, this, [this, relay](int target, int r, int g, int b, int v) {
            if (const SyncRelay *s = relay(target))
                (this->*s->single)(r, g, b, v);
        }, Qt::DirectConnection);
        connect(cmd, &light_cmd_port::sync_frame, this,
                [this, relay](int target, QVector<int> r, QVector<int> g, QVector<int> b) {
                    if (const SyncRelay *s = relay(target))
                        (this->*s->frame)(r, g, b);
                }, Qt::DirectConnection);
        connect(cmd, &light_cmd_port::sync_music, this, [this, relay](int target, int mode, QVector<int> levels) {
            if (const SyncRelay *s = relay(target))
                (this->*s->music)(mode, levels);
        }, Qt::DirectConnection);
        connect(cmd, &light_cmd_port::fan_single, this, &V::wirra_fullsendCommandCustomSingle, Qt::DirectConnection);
        connect(cmd, &light_cmd_port::fan_frame, this, &V::wirra_sendCommandCustomSingle, Qt::DirectConnection);
        connect(cmd, &light_cmd_port::fan_music, this, &V::wirra_music_sendCommandCustomMusic,
                Qt::DirectConnection);
    }
    // A receiver takes the copies in the GUI thread, which hands them to its
    // command object's thread.
    for (const SyncRelay &s : kSyncRelays) {
        if (s.receivers[0] != type && s.receivers[1] != type)
            continue;
        connect(this, s.sendSingle, cmd, [cmd](int r, int g, int b) { cmd->receiveSyncSingleRGB(r, g, b); });
        connect(this, s.sendFrame, cmd,
                [cmd](QVector<int> r, QVector<int> g, QVector<int> b) { cmd->receiveSyncRGB(r, g, b); });
        connect(this, s.sendMode, cmd, [cmd](int mode) { cmd->setMusicMode(mode); });
        connect(this, s.sendLevels, cmd, [cmd](QVector<int> levels) { cmd->runMusicMode(levels); });
    }
}

// ------------------------------------------------------------ sync relays

#define KV_SYNC_RELAY_SLOTS(T, FRAME, S, M)                                                                        \
    void light_control_view::full_all_sendCommandCustomSingle_##T##_function(int r, int g, int b, int)              \
    {                                                                                                               \
        emit sendSingleRGBTo##S(r, g, b);                                                                           \
    }                                                                                                               \
    void light_control_view::FRAME(QVector<int> r, QVector<int> g, QVector<int> b)                                \
    {                                                                                                               \
        emit sendRGBTo##S(r, g, b);                                                                                 \
    }                                                                                                               \
    void light_control_view::sendCommandCustomMusic_##T##_function(int mode, QVector<int> levels)                   \
    {                                                                                                               \
        emit sendMusicModeTo##M(mode);                                                                              \
        emit sendMusicTo##M(levels);                                                                                \
    }

KV_SYNC_RELAY_SLOTS(KVRMousePad, sendCommandCustomSingle_KVRMousePad_function, KVRMousePad, KVRMousePad)
KV_SYNC_RELAY_SLOTS(KVRHeadsetStand, sendCommandCustomSingle_KVRHeadsetStand, KVRHeadStand, KVRHeadsetStand)
KV_SYNC_RELAY_SLOTS(KVRDesk, sendCommandCustomSingle_KVRDesk, TrsDesk, KVRDesk)
KV_SYNC_RELAY_SLOTS(KVRExMousePad, sendCommandCustomSingle_KVRExMousePad, TrsExMousePad, KVRExMousePad)
KV_SYNC_RELAY_SLOTS(KVRTrsMouse, sendCommandCustomSingle_KVRTrsMouse, TrsMouse, KVRTrsMouse)
KV_SYNC_RELAY_SLOTS(CalderMouse, sendCommandCustomSingle_CalderMouse, CalderMouse, CalderMouse)
KV_SYNC_RELAY_SLOTS(CalderMousePad, sendCommandCustomSingle_CalderMousePad, CalderMousePad, CalderMousePad)
KV_SYNC_RELAY_SLOTS(CalderBungee, sendCommandCustomSingle_CalderBungee, CalderBungee, CalderBungee)
KV_SYNC_RELAY_SLOTS(CalderHeadsetStand, sendCommandCustomSingle_CalderHeadsetStand, CalderHeadsetStand, CalderHeadsetStand)
KV_SYNC_RELAY_SLOTS(CalderDesk, sendCommandCustomSingle_CalderDesk, CalderDesk, CalderDesk)

#undef KV_SYNC_RELAY_SLOTS

void light_control_view::wirra_fullsendCommandCustomSingle(int r, int g, int b, int level)
{
    emit return_fullsendCommandCustomSingle(r, g, b, level);
}

void light_control_view::wirra_sendCommandCustomSingle(QVector<int> r, QVector<int> g, QVector<int> b,
                                                       QVector<float> brightness)
{
    emit rsendCommandCustomSingle(r, g, b, brightness);
}

void light_control_view::wirra_music_sendCommandCustomMusic(int mode, QVector<int> levels)
{
    emit music_sendCommandCustomMusic(mode, levels);
}

// ------------------------------------------------------------ sync take-over

void light_control_view::SYNC_Close_device(int code)
{
    qDebug() << "SYNC_Close_device()" << code;
    const SyncCode *c = sync_code(code);
    light_cmd_port *cmd = c ? light_cmd(c->type) : nullptr;
    if (!cmd)
        return;
    // Silent from here on: the stops below reach the object's thread later.
    cmd->set_sync_hold(true);
    if (c->keyboard && types::kEdge.has(c->type)) {
        cmd->inside_timer_stop();
        cmd->outside_all_timer_stop();
    }
    cmd->all_timer_stop();
    cmd->stop_timer();
}

void light_control_view::SYNC_Open_device(int code)
{
    qDebug() << "SYNC_Open_device()" << code;
    const SyncCode *c = sync_code(code);
    light_cmd_port *cmd = c && !c->keyboard ? light_cmd(c->type) : nullptr;
    if (!cmd)
        return;
    cmd->set_sync_hold(false);
    cmd->start_cmd_timer();
}

// ------------------------------------------------------------ headsets

#define KV_HEADSET_BOOL(name)                                                                                      \
    void light_control_view::name(bool on)                                                                         \
    {                                                                                                               \
        qDebug() << #name "()" << on;                                                                               \
        if (light_cmd_port *cmd = light_cmd(kAudioHeadset))                                                        \
            cmd->service(CmdOp::name, {on});                                                                        \
    }
#define KV_HEADSET_LIST(name, op)                                                                                  \
    void light_control_view::name(const QVector<int> &values)                                                      \
    {                                                                                                               \
        qDebug() << #name "()" << values;                                                                           \
        if (light_cmd_port *cmd = light_cmd(kAudioHeadset))                                                        \
            cmd->service(CmdOp::op, values);                                                                        \
    }
#define KV_HEADSET_INT(name)                                                                                       \
    void light_control_view::name(int value)                                                                       \
    {                                                                                                               \
        qDebug() << #name "()" << value;                                                                            \
        if (light_cmd_port *cmd = light_cmd(kAudioHeadset))                                                        \
            cmd->service(CmdOp::name, {value});                                                                     \
    }

KV_HEADSET_BOOL(HeadSet_Set_Enable_Equalizer)
KV_HEADSET_BOOL(HeadSet_Set_Enable_Speakers_71S)
KV_HEADSET_BOOL(HeadSet_Set_Enable_Speakers_AB)
KV_HEADSET_BOOL(HeadSet_Set_Enable_Speakers_DB)
KV_HEADSET_BOOL(HeadSet_Set_Enable_Speakers_SV)
KV_HEADSET_BOOL(HeadSet_Set_Enable_Speakers_VC)
KV_HEADSET_BOOL(HeadSet_Set_Enable_Speakers_VoC)
KV_HEADSET_LIST(HeadSet_Set_Mic, HeadSet_Set_MicView)
KV_HEADSET_INT(HeadSet_Set_Mic_HZ)
KV_HEADSET_LIST(HeadSet_Set_Speakers_71S, HeadSet_Set_Speakers_71S)
KV_HEADSET_LIST(HeadSet_Set_Speakers_AB, HeadSet_Set_Speakers_AB)
KV_HEADSET_LIST(HeadSet_Set_Speakers_DB, HeadSet_Set_Speakers_DB)
KV_HEADSET_LIST(HeadSet_Set_Speakers_SV, HeadSet_Set_Speakers_SV)
KV_HEADSET_INT(HeadSet_Set_Speakers_VC)
KV_HEADSET_LIST(HeadSet_Set_Speakers_VC_HZ, HeadSet_Set_Speakers_VC_HZ)
KV_HEADSET_LIST(HeadSet_Set_Speakers_VoC, HeadSet_Set_Speakers_VoC)
KV_HEADSET_LIST(Headset_set_Equalizer, headset_set_Equalizer)

#undef KV_HEADSET_BOOL
#undef KV_HEADSET_LIST
#undef KV_HEADSET_INT

void light_control_view::CalderHeadSet_Set_Enable_Speakers_VC(bool)
{
    qDebug() << "CalderHeadSet_Set_Enable_Speakers_VC()";
}

void light_control_view::CalderHeadSet_Set_Speakers_VC(int volume)
{
    qDebug() << "CalderHeadSet_Set_Speakers_VC()" << volume;
    if (m_audio)
        m_audio->SetVolume(volume);
}

void light_control_view::CalderHeadSet_Set_Speakers_VC_HZ(const QVector<int> &)
{
    qDebug() << "CalderHeadSet_Set_Speakers_VC_HZ()";
}

void light_control_view::Return_CalderV8_ALL_Data_Function()
{
    const std::optional<int> volume = m_audio ? m_audio->GetVolume() : std::nullopt;
    const std::optional<bool> mute = m_audio ? m_audio->GetMute() : std::nullopt;
    const std::optional<kv::AudioFormat> format = m_audio ? m_audio->GetFormat() : std::nullopt;
    if (!volume || !mute || !format) {
        qDebug() << "CalderV8 DATA ::: no audio output to read";
        return;
    }
    qDebug() << "CalderV8 DATA ::: volume :: " << *volume << " mute :: " << *mute << " bit  :: "
             << format->bitsPerSample << " sample_rate :: " << format->sampleRate;
}

// ------------------------------------------------------------ wireless mouse

void light_control_view::GetBatteryValue()
{
    qDebug() << "GetBatteryValue()";
    if (light_cmd_port *cmd = light_cmd(kWirelessMouse))
        cmd->service(CmdOp::GetBatteryValue, {});
}

void light_control_view::Set_Sleep_Mode(int a, int b)
{
    qDebug() << "SetSleepMode()" << a << b;
    if (light_cmd_port *cmd = light_cmd(kWirelessMouse))
        cmd->service(CmdOp::SetSleepMode, {a, b});
}

bool light_control_view::return_GetWirelessConnected() const { return m_wirelessConnected; }

void light_control_view::ReturnBatteryValue(int level)
{
    qDebug() << "ReturnBatteryValue()" << level;
    emit Return_BatteryValue(level);
}

void light_control_view::ReturnGetBatteryLow(int value)
{
    qDebug() << "ReturnGetBatteryLow()" << value;
    emit Return_GetBatteryLow(value);
}

void light_control_view::ReturnGetSleepTime(int value)
{
    qDebug() << "ReturnGetSleepTime()" << value;
    emit Return_GetSleepTime(value);
}

void light_control_view::Read_KeyCode_Function(int code)
{
    qDebug() << "Read_KeyCode_Function()" << code;
    emit Read_KeyCode(code);
}

void light_control_view::Return_WirraPro_ALL_Data_Function(QVector<int> values)
{
    qDebug() << "Get_WirraPro_ALL_Data_Function()";
    emit Get_WirraPro_ALL_Data(values);
}

void light_control_view::return_WirelessConnectedCallBackCC_mouse(bool connected)
{
    qDebug() << "return_WirelessConnectedCallBackCC_mouse()" << connected;
    m_wirelessConnected = connected;
    emit return_WirelessConnectedCallBackCC_light(connected);
}

// ------------------------------------------------------------ mice

void light_control_view::return_mouse_key_flag_function(int key)
{
    qDebug() << "return_mouse_key_flag_function()" << key;
    emit light_cmd_mouse_key_flag(key);
}

void light_control_view::return_moravelmouse_key_flag_function(int key)
{
    qDebug() << "return_moravelmouse_key_flag_function()" << key;
    emit light_cmd_moravelmouse_key_flag(key);
}

void light_control_view::return_CalderMouseW_key_flag_function(int key)
{
    qDebug() << "return_CalderMouseW_key_flag_function()" << key;
    if (m_settings.is_armed(kWirelessMouse, EffectZone::Main, EffectKind::Reactive)) {
        if (light_cmd_port *cmd = light_cmd(kWirelessMouse))
            cmd->mode_reactive(0, 0);
    }
    emit light_cmd_CalderMouseW_key_flag(key);
}

void light_control_view::return_SetFirmwareUpdateCallBack_mouse(int value)
{
    qDebug() << "return_SetFirmwareUpdateCallBack_mouse()" << value;
    emit return_SetFirmwareUpdateCallBack_light(6, value);
}

void light_control_view::return_SetFirmwareUpdateCallBack_Moravelmouse(int value)
{
    qDebug() << "return_SetFirmwareUpdateCallBack_Moravelmouse()" << value;
    emit return_SetFirmwareUpdateCallBack_light(13, value);
}

void light_control_view::return_SetFirmwareUpdateCallBack_CalderMouseW(int value)
{
    qDebug() << "return_SetFirmwareUpdateCallBack_CalderMouseW()" << value;
    emit return_SetFirmwareUpdateCallBack_light(kWirelessMouse, value);
}

void light_control_view::return_ProfileDPICallBack_mouse(int type, int profile, int dpi)
{
    qDebug() << "return_ProfileDPICallBack_mouse()" << type << profile << dpi;
    emit return_ProfileDPICallBack_light(type, profile, dpi);
}

light_cmd_port *light_control_view::current_mouse() const
{
    const int type = now_type();
    return mouse_relay(type) ? light_cmd(type) : nullptr;
}

void light_control_view::mouse_Macro_function(int button, int mode, const MouseKeyEvents &events, int repeat)
{
    qDebug() << "mouse_Macro_function()" << button << mode << events.size() << repeat;
    if (light_cmd_port *cmd = current_mouse()) {
        cmd->mouse_macro(button, mode, events, repeat);
        mouse_WriteMouse_function();
    }
}

void light_control_view::mouse_SingleKey_function(int button, int key)
{
    qDebug() << "mouse_SingleKey_function()" << button << key;
    if (light_cmd_port *cmd = current_mouse())
        cmd->service(CmdOp::mouse_SingleKey_function, {button, key});
}

void light_control_view::mouse_WriteMouse_function()
{
    qDebug() << "mouse_WriteMouse_function()";
    if (light_cmd_port *cmd = current_mouse())
        cmd->service(CmdOp::mouse_WriteMouse_function, {});
}

void light_control_view::mouse_change_profile_function(int profile)
{
    qDebug() << "mouse_change_profile_function()" << profile;
    if (light_cmd_port *cmd = current_mouse())
        cmd->service(CmdOp::mouse_change_profile_function, {profile + mouse_relay(cmd->device_type())->profileOffset});
}

void light_control_view::mouse_performanceView_function(const QVector<int> &record)
{
    qDebug() << "mouse_performanceView_function()" << record;
    if (light_cmd_port *cmd = current_mouse())
        cmd->service(CmdOp::mouse_performanceView_function, record);
}

void light_control_view::mouse_reset_profile_function(int value)
{
    qDebug() << "mouse_reset_profile_function()" << value;
    if (light_cmd_port *cmd = current_mouse())
        cmd->service(CmdOp::mouse_reset_profile_function, {value});
}

void light_control_view::mouse_start_fw_update(int type)
{
    qDebug() << "mouse_start_fw_update()" << type;
    if (!mouse_relay(type))
        return;
    if (light_cmd_port *cmd = light_cmd(type))
        cmd->service(CmdOp::mouse_start_fw_update, {});
}

bool light_control_view::mouse_CheckMouseFirmwareUpdate() const { return m_fwUpdateNeeded[6]; }
bool light_control_view::mouse_moravelmouse_CheckMouseFirmwareUpdate() const { return m_fwUpdateNeeded[13]; }
bool light_control_view::mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate() const
{
    return m_fwUpdateNeeded[kWirelessMouse];
}
bool light_control_view::mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW() const { return m_fwUpdateNeededW; }

// ------------------------------------------------------------ desk

void light_control_view::SetCalderDeskControlValue(int height, int upper, int lower)
{
    qDebug() << "SetCalderDeskControlValue()" << height << upper << lower;
    if (light_cmd_port *cmd = light_cmd(kDesk))
        cmd->service(CmdOp::setCalderDeskValue, {height, upper, lower});
}

void light_control_view::getCalderDeskNowHeight(int height) { emit emitCalderDeskNowHeight(height); }
void light_control_view::getCalderDeskUpLimit(int limit) { emit emitCalderDeskUpLimit(limit); }
void light_control_view::getCalderDeskDownLimit(int limit) { emit emitCalderDeskDownLimit(limit); }
void light_control_view::setCalderDeskMoveUp() { emit emitCalderDeskMoveUp(); }
void light_control_view::setCalderDeskMoveDown() { emit emitCalderDeskMoveDown(); }
void light_control_view::setCalderDeskMoveStop() { emit emitCalderDeskMoveStop(); }

} // namespace kv::pages
