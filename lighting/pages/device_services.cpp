/*
 * Relays device services between the window and the command ports of the models that have them.
 * The owning models are found at compile time from the catalogue. A call is wrapped as a typed
 * ServiceCall and handed to a port looked up at that moment, and it is dropped when there is none.
 * In the other direction, connect_reports wires a port's signals, which are either re-emitted or
 * stored for the getters. The general mouse calls follow the type shown now, while headset,
 * wireless mouse and desk calls go to a fixed model. Wire a port once: a second connect_reports on
 * it would deliver its reports twice.
 */
#include "lighting/pages/device_services.h"

#include "core/device_models.h"
#include "core/type_set.h"

#include <QDebug>

namespace kv::pages {

namespace {

using S = device_services;

// The services below belong to one model each: its command object alone has
// them, so the relay finds that model once here, from its model row.
using kv_catalogue::KeyPage;
using kv_catalogue::ModelRow;
using kv_catalogue::TypeSet;

// The one model whose row satisfies `pred`, or -1.
template <class Pred>
constexpr int the_model(Pred pred)
{
    // Two matching rows give -1 just as none does, so the assertions below also catch a catalogue
    // in which the owner has become ambiguous.
    return kv_catalogue::count_models(pred) == 1 ? *TypeSet::where(pred).begin() : -1;
}

// The fan-brand headset's audio settings go to its command object: the
// headset whose sound the maker's driver serves.
constexpr int kAudioHeadset =
    the_model([](const ModelRow &row) { return row.headsetCheck == kv_catalogue::HeadsetCheck::WirraProDriver; });
// The calls below pass this constant to port() without checking it, so a catalogue without such a
// model must fail here, at build time.
static_assert(kAudioHeadset >= 0, "one model row names the fan-brand headset's driver");
// The headsets report their keys.
constexpr TypeSet kHeadsets =
    TypeSet::where([](const ModelRow &row) { return row.menuPages == kv_catalogue::MenuPages::Headset; });
static_assert(kHeadsets.has(kAudioHeadset), "the fan-brand headset is a headset");
// The wireless mouse's battery, sleep and link: the model whose key page is
// the wireless mouse's.
constexpr int kWirelessMouse = kv_catalogue::type_of_key_page(KeyPage::WirelessMouse);
static_assert(kWirelessMouse >= 0, "a model row owns the wireless mouse's key page");
// The motorised desk.
constexpr int kDesk =
    the_model([](const ModelRow &row) { return row.menuPages == kv_catalogue::MenuPages::MotorisedDesk; });
static_assert(kDesk >= 0, "one model row is the motorised desk");

// The three mice, by their key pages: what a key report and a firmware
// progress report become.
struct MouseRelay {
    // The page is stored instead of a type number; type() looks the number up in the catalogue, so
    // the table stays right when types are renumbered.
    KeyPage keyPage;
    int profileOffset;  // added to a profile number on its way to the mouse
    // The signal of this class that announces the mouse's keys, as a member pointer so that one
    // handler can serve all three mice.
    void (S::*key)(int);
    int type() const { return kv_catalogue::type_of_key_page(keyPage); }
};

// The lookup returns the first match, so a key page belongs in one row at most; the order of the
// rows does not matter otherwise.
constexpr MouseRelay kMouseRelays[] = {
    {KeyPage::TarsisMouse, 0, &S::light_cmd_mouse_key_flag},
    {KeyPage::WiredMouse, 0, &S::light_cmd_moravelmouse_key_flag},
    {KeyPage::WirelessMouse, 1, &S::light_cmd_CalderMouseW_key_flag},
};

// Refuses keyboard pages and pages without a model. Without the second check such a relay would
// have type -1 and never be found.
constexpr bool relays_name_mouse_pages()
{
    for (const MouseRelay &m : kMouseRelays)
        if (kv_catalogue::is_keyboard_page(m.keyPage) || kv_catalogue::type_of_key_page(m.keyPage) < 0)
            return false;
    return true;
}
static_assert(relays_name_mouse_pages(), "each mouse relay names a mouse key page a model row owns");

// Also serves as the test for "is this a mouse". The result points into a static table, so
// handlers may keep it for as long as they like.
const MouseRelay *mouse_relay(int type)
{
    for (const MouseRelay &m : kMouseRelays) {
        // A negative type means that no device is shown, and it must not match a page lookup that
        // failed with -1 as well.
        if (type >= 0 && m.type() == type)
            return &m;
    }
    return nullptr;
}

// The type of a mouse key page's model (its firmware answer's slot).
constexpr std::size_t slot_of(KeyPage page) { return std::size_t(kv_catalogue::type_of_key_page(page)); }

} // namespace

// Both functions and the audio object may be empty; the methods test them before use, and the call
// then does nothing.
device_services::device_services(PortOf ports, std::function<int()> shownType, std::shared_ptr<kv::AudioLib> audio,
                                 QObject *parent)
    : QObject(parent), m_ports(std::move(ports)), m_shownType(std::move(shownType)), m_audio(std::move(audio))
{
}

// ------------------------------------------------------------ wiring

void device_services::connect_reports(light_cmd_port *cmd, int type)
{
    // The blocks are independent and a type may pass several: the fan-brand headset takes the
    // first two, and the wireless mouse takes its own block and the common mouse block. Passing
    // this as the context makes the handlers run in this object's thread, so the stored answers
    // are written there even when a port reports from another thread.
    if (kHeadsets.has(type))
        connect(cmd, &light_cmd_port::Read_KeyCode, this, &S::Read_KeyCode);
    if (type == kAudioHeadset)
        connect(cmd, &light_cmd_port::Get_ALL_Data, this, &S::Get_WirraPro_ALL_Data);
    if (type == kWirelessMouse) {
        connect(cmd, &light_cmd_port::BatteryValue, this, &S::Return_BatteryValue);
        connect(cmd, &light_cmd_port::return_Get_BatteryLow_function, this, &S::Return_GetBatteryLow);
        connect(cmd, &light_cmd_port::return_GetSleepTime_function, this, &S::Return_GetSleepTime);
        connect(cmd, &light_cmd_port::return_WirelessConnectedCallBackCC, this, [this](bool connected) {
            // Stored before the signal goes out, so a slot that asks return_GetWirelessConnected()
            // already gets the new state.
            m_wirelessConnected = connected;
            emit return_WirelessConnectedCallBackCC_light(connected);
        });
        // This answer is only stored and no signal announces it; the window has to ask for it.
        connect(cmd, &light_cmd_port::CheckMouseFirmwareUpdateW_value, this,
                [this](bool needed) { m_fwUpdateNeededW = needed; });
    }
    if (const MouseRelay *m = mouse_relay(type)) {
        connect(cmd, &light_cmd_port::return_ButtonClickReportCallBack_cmd, this, [this, m](int key) {
            qDebug() << "mouse key" << m->type() << key;
            if (m->keyPage == KeyPage::WirelessMouse)
                emit wireless_mouse_key(key);
            // A signal is an ordinary member function, so it can be called through the pointer
            // from the table row; emit itself expands to nothing.
            emit(this->*(m->key))(key);
        });
        // The port's signal carries the value alone. The captured type tells the window which
        // mouse is meant, as all mice share these signals.
        connect(cmd, &light_cmd_port::return_SetFirmwareUpdateCallBack_cmd, this,
                [this, type](int value) { emit return_SetFirmwareUpdateCallBack_light(type, value); });
        connect(cmd, &light_cmd_port::return_StartFirmwareUpdate_cmd, this,
                [this, type](int result) { emit return_StartFirmwareUpdate_light(type, result); });
        connect(cmd, &light_cmd_port::return_ProfileDPICallBack_cmd, this,
                [this, type](int profile, int dpi) { emit return_ProfileDPICallBack_light(type, profile, dpi); });
        // The type is a valid index at its lower end, because mouse_relay accepts no negative one.
        // Each mouse has its own slot, so one mouse's answer does not overwrite another's.
        connect(cmd, &light_cmd_port::CheckMouseFirmwareUpdate_value, this,
                [this, type](bool needed) { m_fwUpdateNeeded[type] = needed; });
    }
    if (type == kDesk) {
        connect(cmd, &light_cmd_port::emitCalderDeskNowHeight, this, &S::emitCalderDeskNowHeight);
        connect(cmd, &light_cmd_port::emitCalderDeskUpLimit, this, &S::emitCalderDeskUpLimit);
        connect(cmd, &light_cmd_port::emitCalderDeskDownLimit, this, &S::emitCalderDeskDownLimit);
        // The moves travel as signals with cmd as the context, so service() runs in the thread the
        // port lives in. The connection ends with the port, so the captured pointer is not used
        // after that.
        connect(this, &S::emitCalderDeskMoveUp, cmd, [cmd] { cmd->service(svc::DeskMotion{svc::DeskMove::Up}); });
        connect(this, &S::emitCalderDeskMoveDown, cmd, [cmd] { cmd->service(svc::DeskMotion{svc::DeskMove::Down}); });
        connect(this, &S::emitCalderDeskMoveStop, cmd, [cmd] { cmd->service(svc::DeskMotion{svc::DeskMove::Stop}); });
    }
}

// ------------------------------------------------------------ headsets

void device_services::headset(const ServiceCall &call)
{
    // Logged before the port is looked up, so the log shows the call even when no headset port
    // takes it.
    qDebug().noquote() << service_call_text(call);
    if (light_cmd_port *cmd = port(kAudioHeadset))
        cmd->service(call);
}

// Defines one setter that packs its argument into a call struct. Shape chooses the kind of setting
// and panel the sound panel, so HeadSet_Set_Mic_HZ(3) sends HeadsetLevel{Headset::MicHz, 3}.
#define KV_HEADSET(name, Arg, Shape, panel)                                                                        \
    void device_services::name(Arg value) { headset(svc::Shape{svc::Headset::panel, value}); }

// A panel can appear with several shapes: SpeakersVC has a switch, a level and a value list. The
// pair of shape and panel identifies the setting, not the panel alone.
KV_HEADSET(HeadSet_Set_Enable_Equalizer, bool, HeadsetSwitch, Equalizer)
KV_HEADSET(HeadSet_Set_Enable_Speakers_71S, bool, HeadsetSwitch, Speakers71S)
KV_HEADSET(HeadSet_Set_Enable_Speakers_AB, bool, HeadsetSwitch, SpeakersAB)
KV_HEADSET(HeadSet_Set_Enable_Speakers_DB, bool, HeadsetSwitch, SpeakersDB)
KV_HEADSET(HeadSet_Set_Enable_Speakers_SV, bool, HeadsetSwitch, SpeakersSV)
KV_HEADSET(HeadSet_Set_Enable_Speakers_VC, bool, HeadsetSwitch, SpeakersVC)
KV_HEADSET(HeadSet_Set_Enable_Speakers_VoC, bool, HeadsetSwitch, SpeakersVoC)
KV_HEADSET(HeadSet_Set_Mic, const QVector<int> &, HeadsetValues, Mic)
KV_HEADSET(HeadSet_Set_Mic_HZ, int, HeadsetLevel, MicHz)
KV_HEADSET(HeadSet_Set_Speakers_71S, const QVector<int> &, HeadsetValues, Speakers71S)
KV_HEADSET(HeadSet_Set_Speakers_AB, const QVector<int> &, HeadsetValues, SpeakersAB)
KV_HEADSET(HeadSet_Set_Speakers_DB, const QVector<int> &, HeadsetValues, SpeakersDB)
KV_HEADSET(HeadSet_Set_Speakers_SV, const QVector<int> &, HeadsetValues, SpeakersSV)
KV_HEADSET(HeadSet_Set_Speakers_VC, int, HeadsetLevel, SpeakersVC)
KV_HEADSET(HeadSet_Set_Speakers_VC_HZ, const QVector<int> &, HeadsetValues, SpeakersVC)
KV_HEADSET(HeadSet_Set_Speakers_VoC, const QVector<int> &, HeadsetValues, SpeakersVoC)
KV_HEADSET(Headset_set_Equalizer, const QVector<int> &, HeadsetValues, Equalizer)

#undef KV_HEADSET

void device_services::CalderHeadSet_Set_Enable_Speakers_VC(bool)
{
    qDebug() << "CalderHeadSet_Set_Enable_Speakers_VC()";
}

// This volume goes to the audio library directly and not through a command port, and the number is
// passed on unchanged.
void device_services::CalderHeadSet_Set_Speakers_VC(int volume)
{
    qDebug() << "CalderHeadSet_Set_Speakers_VC()" << volume;
    if (m_audio)
        m_audio->SetVolume(volume);
}

void device_services::CalderHeadSet_Set_Speakers_VC_HZ(const QVector<int> &)
{
    qDebug() << "CalderHeadSet_Set_Speakers_VC_HZ()";
}

void device_services::Return_CalderV8_ALL_Data_Function()
{
    const std::optional<int> volume = m_audio ? m_audio->GetVolume() : std::nullopt;
    const std::optional<bool> mute = m_audio ? m_audio->GetMute() : std::nullopt;
    const std::optional<kv::AudioFormat> format = m_audio ? m_audio->GetFormat() : std::nullopt;
    // One missing reading is enough to give up, since the line below dereferences all three. A
    // missing audio object ends here too, because it leaves them all empty.
    if (!volume || !mute || !format) {
        qDebug() << "CalderV8 DATA ::: no audio output to read";
        return;
    }
    qDebug() << "CalderV8 DATA ::: volume :: " << *volume << " mute :: " << *mute << " bit  :: "
             << format->bitsPerSample << " sample_rate :: " << format->sampleRate;
}

// ------------------------------------------------------------ wireless mouse

void device_services::GetBatteryValue()
{
    qDebug() << "GetBatteryValue()";
    // Returns without a level. The answer comes later as the port's BatteryValue report,
    // re-emitted as Return_BatteryValue.
    if (light_cmd_port *cmd = port(kWirelessMouse))
        cmd->service(svc::BatteryRead{});
}

// a is the sleep time and b the low value, in the field order of SleepTimes.
void device_services::Set_Sleep_Mode(int a, int b)
{
    qDebug() << "SetSleepMode()" << a << b;
    if (light_cmd_port *cmd = port(kWirelessMouse))
        cmd->service(svc::SleepTimes{a, b});
}

bool device_services::return_GetWirelessConnected() const { return m_wirelessConnected; }

// ------------------------------------------------------------ mice

light_cmd_port *device_services::current_mouse() const
{
    // Asked anew on each call, so a service follows the device the user is looking at. Without a
    // shown type the -1 fails the mouse test, and a type that is not a mouse gives null before its
    // port is requested.
    const int type = m_shownType ? m_shownType() : -1;
    return mouse_relay(type) ? port(type) : nullptr;
}

void device_services::mouse_Macro_function(int button, int mode, const MouseKeyEvents &events, int repeat)
{
    qDebug() << "mouse_Macro_function()" << button << mode << events.size() << repeat;
    if (light_cmd_port *cmd = current_mouse()) {
        // The macro must be handed over before the write that follows, which commits it to the
        // mouse.
        cmd->service(svc::MouseMacro{button, mode, events, repeat});
        mouse_WriteMouse_function();
    }
}

void device_services::mouse_SingleKey_function(int button, int key)
{
    qDebug() << "mouse_SingleKey_function()" << button << key;
    // Unlike a macro, a single key is not followed by a write here; that takes a separate call to
    // mouse_WriteMouse_function.
    if (light_cmd_port *cmd = current_mouse())
        cmd->service(svc::MouseButton{button, key});
}

void device_services::mouse_WriteMouse_function()
{
    qDebug() << "mouse_WriteMouse_function()";
    if (light_cmd_port *cmd = current_mouse())
        cmd->service(svc::MouseWrite{});
}

void device_services::mouse_change_profile_function(int profile)
{
    qDebug() << "mouse_change_profile_function()" << profile;
    // The offset comes from the port's own type, which must be one of the relayed mice, as the
    // result is used without a null test. Profile 2 goes out as 3 to the wireless mouse and as 2
    // to the other two.
    if (light_cmd_port *cmd = current_mouse())
        cmd->service(svc::MouseProfile{profile + mouse_relay(cmd->device_type())->profileOffset});
}

void device_services::mouse_performanceView_function(const QVector<int> &record)
{
    qDebug() << "mouse_performanceView_function()" << record;
    if (light_cmd_port *cmd = current_mouse())
        cmd->service(svc::MousePerformance{record});
}

void device_services::mouse_reset_profile_function(int value)
{
    qDebug() << "mouse_reset_profile_function()" << value;
    if (light_cmd_port *cmd = current_mouse())
        cmd->service(svc::MouseProfileReset{value});
}

// Takes the type from the caller instead of the shown device, so an update can be started for a
// mouse that is not on screen.
void device_services::mouse_start_fw_update(int type)
{
    qDebug() << "mouse_start_fw_update()" << type;
    // Keeps the firmware call away from devices that are not mice, which port() alone would not
    // do.
    if (!mouse_relay(type))
        return;
    if (light_cmd_port *cmd = port(type))
        cmd->service(svc::MouseFirmwareUpdate{});
}

bool device_services::mouse_CheckMouseFirmwareUpdate() const
{
    // Reads this model's own slot whatever device is shown. It is false until the mouse has
    // reported, so false can also mean that no answer has come yet.
    return m_fwUpdateNeeded[slot_of(KeyPage::TarsisMouse)];
}
bool device_services::mouse_moravelmouse_CheckMouseFirmwareUpdate() const
{
    return m_fwUpdateNeeded[slot_of(KeyPage::WiredMouse)];
}
bool device_services::mouse_CalderMouseWIFI_CheckMouseFirmwareUpdate() const
{
    return m_fwUpdateNeeded[slot_of(KeyPage::WirelessMouse)];
}
// The wireless mouse reports two separate firmware checks. This one has its own flag, so it
// neither changes nor reads the slot returned by the method above.
bool device_services::mouse_CalderMouseWIFI_CheckMouseFirmwareUpdateW() const { return m_fwUpdateNeededW; }

// ------------------------------------------------------------ desk

void device_services::SetCalderDeskControlValue(int height, int upper, int lower)
{
    qDebug() << "SetCalderDeskControlValue()" << height << upper << lower;
    // Goes straight to the desk's port, unlike the three moves below.
    if (light_cmd_port *cmd = port(kDesk))
        cmd->service(svc::DeskHeight{height, upper, lower});
}

// The moves reach the desk through the connections made in connect_reports, so they have no effect
// until a desk port has been wired there.
void device_services::setCalderDeskMoveUp() { emit emitCalderDeskMoveUp(); }
void device_services::setCalderDeskMoveDown() { emit emitCalderDeskMoveDown(); }
void device_services::setCalderDeskMoveStop() { emit emitCalderDeskMoveStop(); }

} // namespace kv::pages
