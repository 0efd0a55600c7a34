#pragma once
// The WirraPro headset (device type 8): one colour, sent on every frame tick
// as the colour report FF 04 00 00 R G B and the apply report FF 01 (the
// headsets' 16-byte output reports to interface 3). Its keys arrive through a
// reader of its own; while it is the shown device the two LED zones of its
// picture take the colour. The frame holds the two customised colours; the
// one colour sent is slot 0's, which every effect paints.
#include "lighting/commands/device_reader.h"
#include "lighting/commands/light_control_cmd_led_device.h"

#include <QVector>

#include <memory>

class usb_drive_write_WirraPro;
namespace kv {
class HeadsetAudioConfig;
}

namespace kv::commands {
const CommandDescriptor &wirraProDescriptor();
}

class light_control_cmd_WirraPro : public light_control_cmd_led_device {
    Q_OBJECT
public:
    // transport null: the process-wide one; the sound settings go nowhere.
    explicit light_control_cmd_WirraPro(kv::UsbTransport *transport = nullptr, QObject *parent = nullptr);
    light_control_cmd_WirraPro(kv::UsbTransport *transport, std::unique_ptr<kv::HeadsetAudioConfig> config,
                               QObject *parent = nullptr);
    ~light_control_cmd_WirraPro() override;

    // Hands the handle to the back-end and the reader, starts the reader and
    // takes the headset over (FF 02, then FF 03 00 01). The first one also
    // sets up the sound side (the headset's playback and recording devices).
    void set_usb_dev_handle(libusb_device_handle *handle) override;
    void release_usb_dev_handle() override;

    usb_drive_write_WirraPro *back_end() const { return m_backEnd.get(); }

    // --- sound settings (GUI thread). The arrays are the page's slider
    // values; an entry a shorter array lacks reads 0.
    void HeadSet_Set_Enable_Equalizer(bool on);
    void headset_set_Equalizer(const QVector<int> &v);  // the ten bands
    void HeadSet_Set_Enable_Speakers_71S(bool on);
    void HeadSet_Set_Speakers_71S(const QVector<int> &v);  // surround, max, music mode, room mode
    void HeadSet_Set_Enable_Speakers_AB(bool on);
    void HeadSet_Set_Speakers_AB(const QVector<int> &v);
    void HeadSet_Set_Enable_Speakers_DB(bool on);
    void HeadSet_Set_Speakers_DB(const QVector<int> &v);  // level, cut-off frequency
    void HeadSet_Set_Enable_Speakers_SV(bool on);
    void HeadSet_Set_Speakers_SV(const QVector<int> &v);  // level, mode
    void HeadSet_Set_Enable_Speakers_VoC(bool on);
    void HeadSet_Set_Speakers_VoC(const QVector<int> &v);  // level, noise suppression
    // "Enable" on the volume panel is the speaker mute.
    void HeadSet_Set_Enable_Speakers_VC(bool on);
    void HeadSet_Set_Speakers_VC(int v);
    void HeadSet_Set_Speakers_VC_HZ(const QVector<int> &v);  // v[1] rate choice, v[2] depth choice
    void HeadSet_Set_MicView(const QVector<int> &v);  // v[1] mic volume, v[2] monitor volume; -1 mutes
    void HeadSet_Set_Mic_HZ(int i);

public slots:
    // A headset key from the reader (runs in the reader's thread); key 0 is none.
    void Read_KeyCode_Function(int key);

signals:
    void Read_KeyCode(int key);
    void emit_tocontrol_cmd_sethandle(libusb_device_handle *handle);

protected:
    int write_report(const unsigned char *report) override;
    void send_frame(const kv::commands::FrameSnapshot &frame) override;
    void init_extra() override;
    void shutdown_extra() override;

private:
    void remote_control();

    kv::UsbTransport *m_transport;
    std::unique_ptr<usb_drive_write_WirraPro> m_backEnd;
    kv::commands::DeviceReader m_reader;
    bool m_soundReady = false;  // GUI thread
};
