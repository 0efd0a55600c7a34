#pragma once
// The WirraPro headset's back-end. Lighting: its colour reports go as the
// headsets' 16-byte output reports to interface 3 of the handle the USB
// manager opened. Sound: its settings are named properties of its playback
// and recording devices in the headset's audio configuration (one call each,
// the caller's thread); without the configuration every setter answers 0.
#include "platform/headset_audio_config.h"
#include "platform/usb_transport.h"

#include <QString>

#include <atomic>
#include <functional>
#include <memory>

namespace kv {
// What makes the headset's audio configuration for a back-end made without
// one: app/ installs the sound server's before the command objects are made
// (and removes it before the server goes); with none, the absent form.
using HeadsetAudioConfigMaker = std::function<std::unique_ptr<HeadsetAudioConfig>()>;
void setHeadsetAudioConfigMaker(HeadsetAudioConfigMaker maker);
} // namespace kv

class usb_drive_write_WirraPro {
public:
    // transport null: the process-wide one; config null: the installed
    // maker's, or the absent form.
    explicit usb_drive_write_WirraPro(kv::UsbTransport *transport = nullptr,
                                      std::unique_ptr<kv::HeadsetAudioConfig> config = nullptr);
    ~usb_drive_write_WirraPro();

    // --- lighting (the handle may be set from another thread than the writes)
    void set_usb_handle(libusb_device_handle *handle);
    libusb_device_handle *usb_handle() const { return m_handle.load(); }
    // One 16-byte report; the libusb result (LIBUSB_ERROR_NO_DEVICE without a handle).
    int write_cmd(const unsigned char *report);

    // --- sound
    // Initialises the configuration and picks the devices (GetDevice).
    void init_WirraProSDK();
    // Render: the first active device of kind 1, else 12, else 7, else 4;
    // capture: the first of kind 2. A device not found stays all zero.
    void GetDevice();
    const kv::HeadsetAudioDevice &render_device() const { return m_render; }
    const kv::HeadsetAudioDevice &capture_device() const { return m_capture; }

    int headset_set_EQ_Function(int v);
    int headset_set_EQ_Slider_Function(const QString &band, int v);
    int headset_set_Surround_Function(int v);
    int headset_set_Surround_MusicMode_Function(int v);
    int headset_set_Surround_RoomMode_Function(int v);
    int headset_set_Surround_Max_Function(int v);
    int headset_set_AudioBrilliant_Function(int v);
    int headset_set_AudioBrilliant_Value_Function(int v);
    int headset_set_DynamicBass_Function(int v);
    int headset_set_DynamicBass_Value_Function(int v);
    int headset_set_DynamicBass_Frequency_Function(int v);
    int headset_set_SmartVolume_Function(int v);
    int headset_set_SmartVolume_Mode_Function(int v);
    int headset_set_SmartVolume_Value_Function(int v);
    int headset_set_VoiceClarity_Function(int v);
    int headset_set_VoiceClarity_Value_Function(int v);
    int headset_set_VoiceClarity_Noisesupp_Value_Function(int v);
    int headset_set_MuteControl_Function(int v);
    int headset_set_VolumeControl_Function(int v);
    int headset_set_DevSampleRateControl_Function(int v);
    int headset_set_DevBitDepthControl_Function(int v);
    int headset_set_MicMuteControl_Function(int v);
    int headset_set_MicVolumeControl_Function(int v);
    int headset_set_MicSampleRateControl_Function(int v);
    int headset_set_AAMuteControl_Function(int v);
    int headset_set_AAVolumeControl_Function(int v);

    // One row of the property table: what a setter sets and how.
    struct Property;

private:
    int set(const Property &row, int v);

    kv::UsbTransport &m_transport;
    std::atomic<libusb_device_handle *> m_handle{nullptr};
    std::unique_ptr<kv::HeadsetAudioConfig> m_config;
    bool m_loaded = false;
    kv::HeadsetAudioDevice m_render;
    kv::HeadsetAudioDevice m_capture;
};
