#pragma once
// The main window's audio feature: the speaker, equaliser and microphone pages
// and their ports, their APPLY arrays turned into headset operations of the
// lighting page, the audio headset's keys and full state report passed to the
// pages, and the headsets' software checks before their page shows.
#include "app/page_visibility_table.h"
#include "app/quelmar_services.h"
#include "app/lighting_page_port.h"
#include "app/window_parts.h"

#include <QObject>
#include <QPointer>
#include <QVector>

#include <array>
#include <memory>

class DriverHelper;
class EqualizerView;
class MicView;
class SpeakersView;
class side_page_port;
class wirra_driver_check;

class audio_controller : public QObject
{
    Q_OBJECT
public:
    // Makes the pages, hidden and wired.
    audio_controller(const window_parts &parts, lighting_page_port *light, QObject *parent);
    ~audio_controller() override;
    // The ports the switchboard drives the three pages through.
    void make_ports();
    // The package check the second-series headset's page runs.
    void make_driver_helper();

    SpeakersView *speaker_page() const { return m_speakers; }
    EqualizerView *equalizer_page() const { return m_equalizer; }
    MicView *mic_page() const { return m_mic; }
    side_page_port *port(side_page which) const;
    const DriverHelper *driver_helper() const { return m_driver.get(); }

    // A device choice: the headset's software check, before the pages show;
    // the speaker page's device, after.
    void before_device_pages(const page_visibility::DeviceChoice &choice);
    void device_pages_shown(int type, const page_visibility::DeviceChoice &choice);

public slots:
    void Speakers_VC_applied_function(const QVector<int> &values);
    void Speakers_VC_CalderApplied_function(const QVector<int> &values);
    void Speakers_71S_applied_function(const QVector<int> &values);
    void Speakers_AB_applied_function(const QVector<int> &values);
    void Speakers_DB_applied_function(const QVector<int> &values);
    void Speakers_SV_applied_function(const QVector<int> &values);
    void Speakers_VoC_applied_function(const QVector<int> &values);
    void EqualizerView_applied_function(const QVector<int> &values);
    void MicView_applied_function(const QVector<int> &values);
    void Read_KeyCode_Function(int code);
    void Read_WirraPro_ALL_Data_Function(const QVector<int> &report);

private:
    void speaker_effect_applied(int panel, const QVector<int> &values);
    void check_WirraPro_drive();
    void check_CalderHeadSet_drive();

    window_parts m_parts;
    // Null once the window has deleted the page.
    QPointer<lighting_page_port> m_light;
    SpeakersView *m_speakers = nullptr;
    EqualizerView *m_equalizer = nullptr;
    MicView *m_mic = nullptr;
    // The record the headset's full report fills for the speaker panels:
    // zeroed once, then reused without clearing.
    std::array<int, 5> m_headset_record{};
    // Speaker, microphone, equaliser.
    std::array<side_page_port *, 3> m_ports{};
    std::unique_ptr<DriverHelper> m_driver;
    wirra_driver_check *m_driver_check = nullptr;
};
