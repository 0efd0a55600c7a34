/*
 * Drives the headset over two independent paths. Lighting reports go to the USB handle given by
 * set_usb_handle and need no sound initialisation. Sound settings need init_WirraProSDK first,
 * which marks the configuration as loaded and picks one playback and one recording device. After
 * that a setter passes its table row to set(), which converts the argument, chooses the device and
 * makes one property call; the EQ slider makes its call directly, because its property name comes
 * from the caller.
 */
#include "transport/usb_drive_write_WirraPro.h"

#include "transport/headset_report.h"

#include <QDebug>

#include <mutex>

using kv::HeadsetAudioDevice;
using kv::HeadsetDirection;
using kv::HeadsetPropertyValue;

namespace {

// How a setter turns its argument into the property's value.
enum class Map {
    Same,       // v
    OnlyOne,    // 1 when v = 1, else 0
    MusicMode,  // 0 -> 1, 1 -> 0, otherwise v
    RoomMode,   // 0 -> 2, 1 -> 1, 2 -> 0, otherwise v
    PlusFour,   // v + 4
    Percent,    // v / 100 as a float
};

} // namespace

// The setter text is used for the log line and the name is the property key handed to the
// configuration. Both are kept as bare pointers, so rows must point at strings that outlive them,
// as literals do.
struct usb_drive_write_WirraPro::Property {
    const char *setter;
    const char *name;
    HeadsetDirection device;
    Map map;
    // Says which additional argument goes with the value: none, extraInt or selector. All three
    // fields are copied into the value, so this tag tells which one counts.
    HeadsetPropertyValue::Extra extra;
    int extraInt;
    std::array<int, 3> selector;
};

namespace {

using Row = usb_drive_write_WirraPro::Property;
using E = HeadsetPropertyValue::Extra;
constexpr HeadsetDirection R = HeadsetDirection::Render;
constexpr HeadsetDirection C = HeadsetDirection::Capture;

const Row kEq{"headset_set_EQ_Function", "Enable_EQ_GFX", R, Map::Same, E::None, 0, {}};
// This row and the next two set the same property and are told apart by the middle selector
// number: -1 here, 1 for the music mode and 0 for the room mode. An argument of 1 sends 1; 0, 2 or
// -1 send 0.
const Row kSurround{"headset_set_Surround_Function", "VirtualSurroundEffectControl", R, Map::OnlyOne, E::Selector, 0, {4, -1, 0}};
// The argument is inverted: 0 sends 1 and 1 sends 0, while 5 would pass through as 5.
const Row kMusicMode{"headset_set_Surround_MusicMode_Function", "VirtualSurroundEffectControl", R, Map::MusicMode, E::Selector, 0, {4, 1, 0}};
// The ends are swapped and the middle stays: 0 sends 2, 1 sends 1, 2 sends 0.
const Row kRoomMode{"headset_set_Surround_RoomMode_Function", "VirtualSurroundEffectControl", R, Map::RoomMode, E::Selector, 0, {4, 0, 0}};
const Row kSurroundMax{"headset_set_Surround_Max_Function", "Enable_Channel_COPY_LFX", R, Map::Same, E::None, 0, {}};
const Row kBrilliant{"headset_set_AudioBrilliant_Function", "Enable_AUDIOBRILLIANT_LFX", R, Map::Same, E::None, 0, {}};
// The argument is shifted by four, so -4 sends 0 and 3 sends 7.
const Row kBrilliantValue{"headset_set_AudioBrilliant_Value_Function", "AUDIOBRILLIANT_LEVEL", R, Map::PlusFour, E::None, 0, {}};
const Row kBass{"headset_set_DynamicBass_Function", "Enable_VIRTUALBASS_LFX", R, Map::Same, E::None, 0, {}};
const Row kBassValue{"headset_set_DynamicBass_Value_Function", "VIRTUALBASS_Level", R, Map::Same, E::None, 0, {}};
const Row kBassFrequency{"headset_set_DynamicBass_Frequency_Function", "VIRTUALBASS_CutOffFrequency", R, Map::Same, E::None, 0, {}};
const Row kSmart{"headset_set_SmartVolume_Function", "Enable_ADAPTIVEVOLUME_GFX", R, Map::Same, E::None, 0, {}};
const Row kSmartMode{"headset_set_SmartVolume_Mode_Function", "ADAPTIVEVOLUME_MODE", R, Map::Same, E::None, 0, {}};
const Row kSmartValue{"headset_set_SmartVolume_Value_Function", "ADAPTIVEVOLUME_LEVEL", R, Map::Same, E::None, 0, {}};
const Row kVoice{"headset_set_VoiceClarity_Function", "Enable_VOICECLARITY_LFX", R, Map::Same, E::None, 0, {}};
const Row kVoiceValue{"headset_set_VoiceClarity_Value_Function", "VOICECLARITY_LEVEL", R, Map::PlusFour, E::None, 0, {}};
const Row kVoiceNoise{"headset_set_VoiceClarity_Noisesupp_Value_Function", "VOICECLARITY_NOISESUPP_LEVEL", R, Map::Same, E::None, 0, {}};
const Row kMute{"headset_set_MuteControl_Function", "MuteControl", R, Map::Same, E::None, 0, {}};
// The property takes a fraction: 75 is sent as 0.75. The extra integer is -1 here and for the
// microphone volume, but 0 for the AA volume.
const Row kVolume{"headset_set_VolumeControl_Function", "VolumeScalarControl", R, Map::Percent, E::Int, -1, {}};
const Row kRate{"headset_set_DevSampleRateControl_Function", "DevSampleRateControl", R, Map::Same, E::None, 0, {}};
const Row kDepth{"headset_set_DevBitDepthControl_Function", "DevBitDepthControl", R, Map::Same, E::None, 0, {}};
// Same property name as kMute; just the capture direction makes it act on the recording device.
const Row kMicMute{"headset_set_MicMuteControl_Function", "MuteControl", C, Map::Same, E::None, 0, {}};
const Row kMicVolume{"headset_set_MicVolumeControl_Function", "VolumeScalarControl", C, Map::Percent, E::Int, -1, {}};
const Row kMicRate{"headset_set_MicSampleRateControl_Function", "DevSampleRateControl", C, Map::Same, E::None, 0, {}};
const Row kAaMute{"headset_set_AAMuteControl_Function", "AAMuteControl", C, Map::Same, E::None, 0, {}};
const Row kAaVolume{"headset_set_AAVolumeControl_Function", "AAVolumeScalarControl", C, Map::Percent, E::Int, 0, {}};

// Builds the complete property value from a row and the setter's argument. There is no range
// check, so an out-of-range argument reaches the configuration after the mapping.
HeadsetPropertyValue valueOf(const Row &row, int v)
{
    HeadsetPropertyValue value;
    switch (row.map) {
    case Map::Same: value.i = v; break;
    case Map::OnlyOne: value.i = v == 1 ? 1 : 0; break;
    case Map::MusicMode: value.i = v == 0 ? 1 : v == 1 ? 0 : v; break;
    case Map::RoomMode: value.i = v == 0 ? 2 : v == 2 ? 0 : v; break;
    case Map::PlusFour: value.i = v + 4; break;
    // The one mapping that changes the type tag; the others fill the integer member and keep the
    // default type. The division is done in float, since an integer division would turn 75 into 0.
    case Map::Percent:
        value.type = HeadsetPropertyValue::Type::Float;
        value.f = static_cast<float>(v) / 100.0f;
        break;
    }
    value.extra = row.extra;
    value.extraInt = row.extraInt;
    value.selector = row.selector;
    return value;
}

// Guards g_maker, which may be replaced while a back-end is being constructed.
std::mutex g_makerMutex;
kv::HeadsetAudioConfigMaker g_maker;

// The maker runs with the mutex held, so replacing it waits until a running call has ended. A
// maker must therefore not call setHeadsetAudioConfigMaker itself, as the mutex is not recursive.
// A maker that returns null leads to the absent form, just as having none does, so the result is
// never null.
std::unique_ptr<kv::HeadsetAudioConfig> installedConfig()
{
    std::lock_guard<std::mutex> lock(g_makerMutex);
    std::unique_ptr<kv::HeadsetAudioConfig> config = g_maker ? g_maker() : nullptr;
    return config ? std::move(config) : std::make_unique<kv::AbsentHeadsetAudioConfig>();
}

// The render kinds in the order they are looked for.
constexpr int kRenderKinds[] = {1, 12, 7, 4};
constexpr int kCaptureKind = 2;

} // namespace

// The configuration is chosen once, here. Installing or removing a maker later does not change an
// object that already exists.
usb_drive_write_WirraPro::usb_drive_write_WirraPro(kv::UsbTransport *transport,
                                                   std::unique_ptr<kv::HeadsetAudioConfig> config)
    : m_transport(transport ? *transport : kv::usbTransport()),
      m_config(config ? std::move(config) : installedConfig())
{
}

// An empty function removes the maker; back-ends made afterwards without a configuration get the
// absent form.
void kv::setHeadsetAudioConfigMaker(HeadsetAudioConfigMaker maker)
{
    std::lock_guard<std::mutex> lock(g_makerMutex);
    g_maker = std::move(maker);
}

usb_drive_write_WirraPro::~usb_drive_write_WirraPro() = default;

void usb_drive_write_WirraPro::set_usb_handle(libusb_device_handle *handle)
{
    qDebug() << "usb_drive_write_WirraPro_set_usb_handle()";
    m_handle = handle;
}

int usb_drive_write_WirraPro::write_cmd(const unsigned char *report)
{
    // Works without init_WirraProSDK, as the lighting path does not look at m_loaded.
    return kv::HeadsetReport::send(m_transport, m_handle.load(), report);
}

// The device list has to be created before devices are counted and picked. A failed init or an
// empty playback list is logged but does not stop the sequence, and m_loaded stays true, so
// setters still make their calls.
void usb_drive_write_WirraPro::init_WirraProSDK()
{
    if (!m_config->available())
        return;
    m_loaded = true;
    if (m_config->init() != 0)
        qDebug() << "Wirra Pro SDK ERROR";
    m_config->createDeviceList();
    if (m_config->deviceCount(HeadsetDirection::Render) == 0)
        qDebug() << "WirraPro SDK CMI_GetDeviceCount ERROR";
    GetDevice();
}

// Both devices are cleared first, so a repeated call cannot leave a device chosen earlier that is
// no longer listed.
void usb_drive_write_WirraPro::GetDevice()
{
    m_render = HeadsetAudioDevice{};
    m_capture = HeadsetAudioDevice{};
    if (!m_loaded)
        return;
    const unsigned renders = m_config->deviceCount(HeadsetDirection::Render);
    bool found = false;
    // Kind is the outer loop, so preference by kind beats list position. With an active kind 4 at
    // index 0 and an active kind 12 at index 1, the pass for 1 finds nothing and the pass for 12
    // picks index 1. An inactive device is passed over even if its kind is preferred.
    for (int kind : kRenderKinds) {
        if (kind == 4)
            qDebug() << "WirraPro SDK CMI_GetDeviceById ERROR";
        for (unsigned i = 0; i < renders && !found; ++i) {
            HeadsetAudioDevice d;
            if (m_config->deviceById(HeadsetDirection::Render, i, d) && d.kind() == kind && d.active()) {
                m_render = d;
                found = true;
                qDebug() << "WirraPro SDK CMI_GetDeviceById ERROR";
            }
        }
        if (found)
            break;
    }
    const unsigned captures = m_config->deviceCount(HeadsetDirection::Capture);
    // Takes the first match by kind alone; unlike the playback search it does not ask whether the
    // device is active.
    for (unsigned i = 0; i < captures; ++i) {
        HeadsetAudioDevice d;
        if (m_config->deviceById(HeadsetDirection::Capture, i, d) && d.kind() == kCaptureKind) {
            m_capture = d;
            break;
        }
    }
}

// Common path of the table-driven setters. The call is logged even when the configuration is not
// loaded, and then 0 is returned without a property call. Otherwise the configuration's own result
// is returned.
int usb_drive_write_WirraPro::set(const Property &row, int v)
{
    qDebug().noquote() << QStringLiteral("%1()").arg(QLatin1String(row.setter)) << v;
    if (!m_loaded)
        return 0;
    // A device that was not found is still passed on, as its all-zero value.
    const HeadsetAudioDevice &device = row.device == HeadsetDirection::Render ? m_render : m_capture;
    return m_config->propertyControl(device, QLatin1String(row.name), valueOf(row, v));
}

// The band string is used as the property name as it stands, and the value goes unmapped to the
// playback device with the default type and no extra argument set.
int usb_drive_write_WirraPro::headset_set_EQ_Slider_Function(const QString &band, int v)
{
    qDebug() << "headset_set_EQ_Slider_Function()" << band << v;
    if (!m_loaded)
        return 0;
    HeadsetPropertyValue value;
    value.i = v;
    return m_config->propertyControl(m_render, band, value);
}

// These setters differ just in the row they pass. To change a property name, device or mapping,
// edit the row rather than the setter.
int usb_drive_write_WirraPro::headset_set_EQ_Function(int v) { return set(kEq, v); }
int usb_drive_write_WirraPro::headset_set_Surround_Function(int v) { return set(kSurround, v); }
int usb_drive_write_WirraPro::headset_set_Surround_MusicMode_Function(int v) { return set(kMusicMode, v); }
int usb_drive_write_WirraPro::headset_set_Surround_RoomMode_Function(int v) { return set(kRoomMode, v); }
int usb_drive_write_WirraPro::headset_set_Surround_Max_Function(int v) { return set(kSurroundMax, v); }
int usb_drive_write_WirraPro::headset_set_AudioBrilliant_Function(int v) { return set(kBrilliant, v); }
int usb_drive_write_WirraPro::headset_set_AudioBrilliant_Value_Function(int v) { return set(kBrilliantValue, v); }
int usb_drive_write_WirraPro::headset_set_DynamicBass_Function(int v) { return set(kBass, v); }
int usb_drive_write_WirraPro::headset_set_DynamicBass_Value_Function(int v) { return set(kBassValue, v); }
int usb_drive_write_WirraPro::headset_set_DynamicBass_Frequency_Function(int v) { return set(kBassFrequency, v); }
int usb_drive_write_WirraPro::headset_set_SmartVolume_Function(int v) { return set(kSmart, v); }
int usb_drive_write_WirraPro::headset_set_SmartVolume_Mode_Function(int v) { return set(kSmartMode, v); }
int usb_drive_write_WirraPro::headset_set_SmartVolume_Value_Function(int v) { return set(kSmartValue, v); }
int usb_drive_write_WirraPro::headset_set_VoiceClarity_Function(int v) { return set(kVoice, v); }
int usb_drive_write_WirraPro::headset_set_VoiceClarity_Value_Function(int v) { return set(kVoiceValue, v); }
int usb_drive_write_WirraPro::headset_set_VoiceClarity_Noisesupp_Value_Function(int v) { return set(kVoiceNoise, v); }
int usb_drive_write_WirraPro::headset_set_MuteControl_Function(int v) { return set(kMute, v); }
// For example, 40 reaches the playback device as 0.4 with the extra integer -1.
int usb_drive_write_WirraPro::headset_set_VolumeControl_Function(int v) { return set(kVolume, v); }
int usb_drive_write_WirraPro::headset_set_DevSampleRateControl_Function(int v) { return set(kRate, v); }
int usb_drive_write_WirraPro::headset_set_DevBitDepthControl_Function(int v) { return set(kDepth, v); }
int usb_drive_write_WirraPro::headset_set_MicMuteControl_Function(int v) { return set(kMicMute, v); }
int usb_drive_write_WirraPro::headset_set_MicVolumeControl_Function(int v) { return set(kMicVolume, v); }
int usb_drive_write_WirraPro::headset_set_MicSampleRateControl_Function(int v) { return set(kMicRate, v); }
int usb_drive_write_WirraPro::headset_set_AAMuteControl_Function(int v) { return set(kAaMute, v); }
int usb_drive_write_WirraPro::headset_set_AAVolumeControl_Function(int v) { return set(kAaVolume, v); }
