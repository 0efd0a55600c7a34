/*
 * Streams one colour to a headset as light reports, passes its keys on from a reader, and turns
 * the page's sound values into back-end calls. The base calls init_extra() to create the reader;
 * set_usb_dev_handle() then gives the handle to the back-end, the base and the reader, and
 * release_usb_dev_handle() takes it away in the opposite order. Light reports are written on the
 * object's own thread and end in write_report(). The sound setters call the same back-end directly
 * in the caller's thread and touch no frame state.
 */
#include "lighting/commands/light_control_cmd_WirraPro.h"

#include "lighting/commands/command_log.h"

#include "transport/headset_report.h"
#include "transport/usb_drive_read_wirrapro.h"
#include "transport/usb_drive_write_WirraPro.h"

#include <QDebug>

#include <iterator>

namespace kv::commands {

namespace {

// The equaliser's bands: id and property name.
struct EqualiserBand {
    int id;
    const char *name;
};
// headset_set_Equalizer() pairs these rows with the page's values by position, so their order must
// stay the order of the sliders.
constexpr EqualiserBand kEqualiserBands[] = {
    {1001, "EQ_Slider1"}, {1002, "EQ_Slider2"}, {1003, "EQ_Slider3"}, {1004, "EQ_Slider4"}, {1005, "EQ_Slider5"},
    {1006, "EQ_Slider6"}, {1007, "EQ_Slider7"}, {1008, "EQ_Slider8"}, {1009, "EQ_Slider9"}, {1010, "EQ_Slider10"},
};

// Only the upper bound is tested, so i must not be negative; the callers here pass constants or
// count up from 0.
int at(const QVector<int> &v, int i) { return i < v.size() ? v.at(i) : 0; }
int onOff(bool on) { return on ? 1 : 0; }

constexpr EffectKind kWirraProStops[] = {EffectKind::Pulse, EffectKind::Flash, EffectKind::Spectrum,
                                         EffectKind::Music, EffectKind::Cpu};

CommandDescriptor makeWirraPro()
{
    CommandDescriptor d{};
    d.deviceType = 8;
    d.pictureType = 8;
    // Its two customised colours; the headset shows the one of slot 0.
    d.frame.frameSlots = 2;
    d.frame.insideExtra = {0, 1};
    d.reportPauseUs = 0;
    // 40 ms gives 25 frames a second, and send_frame() writes up to two reports for each.
    d.framePeriodMs = 40;
    // The array has static storage, so the copy of the descriptor that a command object keeps can
    // go on referring to it.
    d.allStops = {kWirraProStops, static_cast<int>(std::size(kWirraProStops))};
    return d;
}

} // namespace

const CommandDescriptor &wirraProDescriptor()
{
    // Built on the first call, which C++ guards against concurrent callers; the reference stays
    // valid until the program ends.
    static const CommandDescriptor d = makeWirraPro();
    return d;
}

} // namespace kv::commands

light_control_cmd_WirraPro::light_control_cmd_WirraPro(kv::UsbTransport *transport, QObject *parent)
    : light_control_cmd_WirraPro(transport, nullptr, parent)
{
}

// The back-end takes over the config; the transport is kept as a plain pointer because
// init_extra() needs it later to make the reader.
light_control_cmd_WirraPro::light_control_cmd_WirraPro(kv::UsbTransport *transport,
                                                       std::unique_ptr<kv::HeadsetAudioConfig> config, QObject *parent)
    : light_control_cmd_led_device(kv::commands::wirraProDescriptor(), transport, parent), m_transport(transport),
      m_backEnd(std::make_unique<usb_drive_write_WirraPro>(transport, std::move(config)))
{
    family_calls().headset = this;
    // The handle signal is queued into the reader's thread, and Qt must know an argument's type to
    // carry it through a queue.
    kv::registerUsbMetaTypes();
}

// The base destructor calls shutdown() again, which then returns at once because the sender is
// already closed.
light_control_cmd_WirraPro::~light_control_cmd_WirraPro()
{
    // The reader thread is joined and the sends end while this class still exists.
    shutdown();
}

void light_control_cmd_WirraPro::init_extra()
{
    m_reader.create([this]() -> UsbReaderBase * {
        auto *reader = new usb_drive_read_wirrapro(m_transport);
        // A direct connection runs the slot in the emitting reader's thread, so the slot must not
        // touch members that other threads use; it just logs and emits.
        connect(reader, &usb_drive_read_wirrapro::KeyCode, this, &light_control_cmd_WirraPro::Read_KeyCode_Function,
                Qt::DirectConnection);
        // Queued into the reader's thread, where it starts polling.
        connect(this, &light_control_cmd_WirraPro::emit_tocontrol_cmd_sethandle, reader,
                &usb_drive_read_wirrapro::set_usb_handle);
        return reader;
    });
}

void light_control_cmd_WirraPro::shutdown_extra() { m_reader.shutdown(); }

void light_control_cmd_WirraPro::set_usb_dev_handle(libusb_device_handle *handle)
{
    if (!handle)
        return;
    // The handle is swapped on the thread that writes the reports. Waiting for it means the
    // back-end has it before the base is told and before remote_control() queues its reports.
    on_own_thread_and_wait([this, handle] { m_backEnd->set_usb_handle(handle); });
    // The sound side is set up once a headset is there, so that a program
    // without one never reaches for the sound server.
    if (!m_soundReady) {
        // Runs in the caller's thread, once per object: the flag is not cleared on release, so
        // plugging the headset in again skips this.
        m_backEnd->init_WirraProSDK();
        m_soundReady = true;
    }
    light_control_cmd_led_device::set_usb_dev_handle(handle);
    m_reader.attach([this, handle] { emit emit_tocontrol_cmd_sethandle(handle); });
    remote_control();
}

void light_control_cmd_WirraPro::release_usb_dev_handle()
{
    // The reader goes first, so that it is detached while the handle is still in place. The
    // back-end's handle is cleared last, and the wait ensures it is gone when this method returns.
    m_reader.detach();
    light_control_cmd_led_device::release_usb_dev_handle();
    on_own_thread_and_wait([this] { m_backEnd->set_usb_handle(nullptr); });
}

void light_control_cmd_WirraPro::remote_control()
{
    qDebug() << "sand_cmd remote_control()";
    on_own_thread([this] {
        // Tested here and not before queueing, because a shutdown() may close the sender while
        // this step still waits in the queue.
        if (frames().closed())
            return;
        frames().write_command(kv::HeadsetReport::make({0xFF, 0x02}).data());
        frames().write_command(kv::HeadsetReport::make({0xFF, 0x03, 0x00, 0x01}).data());
    });
}

void light_control_cmd_WirraPro::Read_KeyCode_Function(int key)
{
    qDebug() << "Read_KeyCode_Function()" << key;
    if (key != 0)
        emit Read_KeyCode(key);
}

int light_control_cmd_WirraPro::write_report(const unsigned char *report) { return m_backEnd->write_cmd(report); }

// Replaces the base's planned sending, since one colour needs no send plan. For slot 0 at (255,
// 128, 0) the reports are FF 04 00 00 FF 80 00 and then FF 01. An empty snapshot sends black.
void light_control_cmd_WirraPro::send_frame(const kv::commands::FrameSnapshot &frame)
{
    const int r = frame.size() > 0 ? frame.red(0) : 0;
    const int g = frame.size() > 0 ? frame.green(0) : 0;
    const int b = frame.size() > 0 ? frame.blue(0) : 0;
    // In picture-only mode the headset gets no reports, but the picture below still follows the
    // colour.
    if (!frames().picture_only()) {
        write_report(kv::HeadsetReport::make({0xFF, 0x04, 0x00, 0x00, r, g, b}).data());
        write_report(kv::HeadsetReport::make({0xFF, 0x01}).data());
    }
    if (picture().shown()) {
        kv::effects::PictureFrame colours;
        colours.leds = {{0, r, g, b}, {1, r, g, b}};
        picture().report(colours);
    }
}

// ---------------------------------------------------------------- sound settings

using kv::commands::at;
using kv::commands::onOff;

void light_control_cmd_WirraPro::HeadSet_Set_Enable_Equalizer(bool on)
{
    qDebug() << "HeadSet_Set_Enable_Equalizer()" << on;
    m_backEnd->headset_set_EQ_Function(onOff(on));
}

void light_control_cmd_WirraPro::headset_set_Equalizer(const QVector<int> &v)
{
    qDebug() << "headset_set_Equalizer()";
    int i = 0;
    // All ten bands are written on each call. With v = {5, 3}, EQ_Slider1 gets 5, EQ_Slider2 gets
    // 3 and the other eight get 0.
    for (const auto &band : kv::commands::kEqualiserBands)
        m_backEnd->headset_set_EQ_Slider_Function(QLatin1String(band.name), at(v, i++));
}

void light_control_cmd_WirraPro::HeadSet_Set_Enable_Speakers_71S(bool on)
{
    qDebug() << "HeadSet_Set_Enable_Speakers_71S()" << on;
    m_backEnd->headset_set_Surround_Function(onOff(on));
}

void light_control_cmd_WirraPro::HeadSet_Set_Speakers_71S(const QVector<int> &v)
{
    qDebug() << "HeadSet_Set_Speakers_71S()";
    // This is the same switch HeadSet_Set_Enable_Speakers_71S() sets, so applying the sliders also
    // turns surround on or off; an empty array turns it off.
    m_backEnd->headset_set_Surround_Function(at(v, 0));
    m_backEnd->headset_set_Surround_Max_Function(at(v, 1));
    m_backEnd->headset_set_Surround_MusicMode_Function(at(v, 2));
    m_backEnd->headset_set_Surround_RoomMode_Function(at(v, 3));
}

void light_control_cmd_WirraPro::HeadSet_Set_Enable_Speakers_AB(bool on)
{
    qDebug() << "HeadSet_Set_Enable_Speakers_AB()" << on;
    m_backEnd->headset_set_AudioBrilliant_Function(onOff(on));
}

void light_control_cmd_WirraPro::HeadSet_Set_Speakers_AB(const QVector<int> &v)
{
    qDebug() << "HeadSet_Set_Speakers_AB()";
    m_backEnd->headset_set_AudioBrilliant_Value_Function(at(v, 0));
}

void light_control_cmd_WirraPro::HeadSet_Set_Enable_Speakers_DB(bool on)
{
    qDebug() << "HeadSet_Set_Enable_Speakers_DB()" << on;
    m_backEnd->headset_set_DynamicBass_Function(onOff(on));
}

void light_control_cmd_WirraPro::HeadSet_Set_Speakers_DB(const QVector<int> &v)
{
    qDebug() << "HeadSet_Set_Speakers_DB()";
    m_backEnd->headset_set_DynamicBass_Value_Function(at(v, 0));
    m_backEnd->headset_set_DynamicBass_Frequency_Function(at(v, 1));
}

void light_control_cmd_WirraPro::HeadSet_Set_Enable_Speakers_SV(bool on)
{
    qDebug() << "HeadSet_Set_Enable_Speakers_SV()" << on;
    m_backEnd->headset_set_SmartVolume_Function(onOff(on));
}

void light_control_cmd_WirraPro::HeadSet_Set_Speakers_SV(const QVector<int> &v)
{
    qDebug() << "HeadSet_Set_Speakers_SV()";
    m_backEnd->headset_set_SmartVolume_Value_Function(at(v, 0));
    m_backEnd->headset_set_SmartVolume_Mode_Function(at(v, 1));
}

void light_control_cmd_WirraPro::HeadSet_Set_Enable_Speakers_VoC(bool on)
{
    qDebug() << "HeadSet_Set_Enable_Speakers_VoC()" << on;
    m_backEnd->headset_set_VoiceClarity_Function(onOff(on));
}

void light_control_cmd_WirraPro::HeadSet_Set_Speakers_VoC(const QVector<int> &v)
{
    qDebug() << "HeadSet_Set_Speakers_VoC()";
    m_backEnd->headset_set_VoiceClarity_Value_Function(at(v, 0));
    m_backEnd->headset_set_VoiceClarity_Noisesupp_Value_Function(at(v, 1));
}

void light_control_cmd_WirraPro::HeadSet_Set_Enable_Speakers_VC(bool on)
{
    qDebug() << "HeadSet_Set_Enable_Speakers_VC()" << on;
    m_backEnd->headset_set_MuteControl_Function(onOff(on));
}

void light_control_cmd_WirraPro::HeadSet_Set_Speakers_VC(int v)
{
    qDebug() << "HeadSet_Set_Speakers_VC()" << v;
    m_backEnd->headset_set_VolumeControl_Function(v);
}

void light_control_cmd_WirraPro::HeadSet_Set_Speakers_VC_HZ(const QVector<int> &v)
{
    qDebug() << "HeadSet_Set_Speakers_VC_HZ()";
    const int choice = at(v, 1);
    // Choices 0 to 3 give 44100, 48000, 88200 and 96000, and a number outside them gives 48000. A
    // missing entry reads 0 and so gives 44100. For v = {0, 2, 1} the device is set to 88200 Hz
    // and 24 bits.
    const int rate = choice == 0 ? 44100 : choice == 2 ? 88200 : choice == 3 ? 96000 : 48000;
    m_backEnd->headset_set_DevSampleRateControl_Function(rate);
    m_backEnd->headset_set_DevBitDepthControl_Function(at(v, 2) == 1 ? 24 : 16);
}

void light_control_cmd_WirraPro::HeadSet_Set_MicView(const QVector<int> &v)
{
    qDebug() << "HeadSet_Set_MicView()";
    // Muting leaves the stored volume alone; otherwise the mute is lifted before the volume is
    // set. With v = {0, -1, 40} the microphone is muted and the monitor is unmuted at 40. A
    // missing entry reads 0, which unmutes at volume 0.
    if (at(v, 1) == -1) {
        m_backEnd->headset_set_MicMuteControl_Function(1);
    } else {
        m_backEnd->headset_set_MicMuteControl_Function(0);
        m_backEnd->headset_set_MicVolumeControl_Function(at(v, 1));
    }
    if (at(v, 2) == -1) {
        m_backEnd->headset_set_AAMuteControl_Function(1);
    } else {
        m_backEnd->headset_set_AAMuteControl_Function(0);
        m_backEnd->headset_set_AAVolumeControl_Function(at(v, 2));
    }
}

void light_control_cmd_WirraPro::HeadSet_Set_Mic_HZ(int i)
{
    qDebug() << "HeadSet_Set_Mic_HZ()" << i;
    // An unknown choice falls back to 44100 here, unlike the playback rate, which falls back to
    // 48000.
    m_backEnd->headset_set_MicSampleRateControl_Function(i == 1 ? 48000 : 44100);
}
