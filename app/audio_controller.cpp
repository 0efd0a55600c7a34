// The audio feature: the speaker, equalizer and microphone pages created
// hidden at start-up with their ports, their APPLY arrays turned into headset
// operations of the lighting page, the audio headset's keys and full state
// report passed to the pages, and the headsets' software checks.
#include "app/audio_controller.h"

#include "app/headset_software_check.h"
#include "app/lighting_page_port.h"
#include "app/page_adapters.h"
#include "app/page_stack.h"
#include "core/profile_layouts.h"
#include "core/readini.h"
#include "core/session.h"
#include "services/driver_helper.h"
#include "settings/equalizer/equalizer_view.h"
#include "settings/mic/mic_view.h"
#include "settings/speakers/speakers_view.h"

#include <QDebug>

#include <iterator>

namespace {

// The speaker panels with an effect switch, by panel index (0: volume).
struct EffectRoute {
    HeadsetSwitch onOff;
    HeadsetValues values;
    const char *slot;
};
// Indexed directly by panel number, so the rows must stay in the order of the numbers 1 to 5 that
// the slots pass to speaker_effect_applied(). Row 0 lends its log name to the volume slot.
constexpr EffectRoute kEffects[] = {
    {HeadsetSwitch::SpeakersVC, HeadsetValues::SpeakersVCRate, "Speakers_VC_applied_function()"},
    {HeadsetSwitch::Speakers71S, HeadsetValues::Speakers71S, "Speakers_71S_applied_function()"},
    {HeadsetSwitch::SpeakersAB, HeadsetValues::SpeakersAB, "Speakers_AB_applied_function()"},
    {HeadsetSwitch::SpeakersDB, HeadsetValues::SpeakersDB, "Speakers_DB_applied_function()"},
    {HeadsetSwitch::SpeakersSV, HeadsetValues::SpeakersSV, "Speakers_SV_applied_function()"},
    {HeadsetSwitch::SpeakersVoC, HeadsetValues::SpeakersVoC, "Speakers_VoC_applied_function()"},
};

// Keys of the audio headset.
constexpr int kKeyVolumeUp = 1;
constexpr int kKeyVolumeDown = 2;
constexpr int kKeySurround = 4;
constexpr int kKeyNextPreset = 128;
constexpr int kSurroundPanel = 1;

// The full state report: its length and the choices its values stand for.
constexpr int kReportLength = 25;
// The position in a table, not the value, is what the page receives, so the order matters: 48000
// becomes 1, and 24 in the next table also 1.
constexpr int kReportedRates[] = {44100, 48000, 88200, 96000};
constexpr int kReportedBits[] = {16, 24};
// Counts down, so the choice is the reverse of the reported value: 2 becomes 0 and 0 becomes 2.
constexpr int kReportedRooms[] = {2, 1, 0};

// The position of a reported value in its table (-1: not listed).
template <size_t N>
int choice_of(const int (&table)[N], int reported)
{
    for (size_t i = 0; i < N; ++i)
        if (table[i] == reported)
            return int(i);
    return -1;
}

// A listed value replaces the record's field; an unlisted one leaves it.
template <size_t N>
void map_into(int &field, const int (&table)[N], int reported)
{
    const int choice = choice_of(table, reported);
    if (choice >= 0)
        field = choice;
}

// The volume arrays' three ways: format {1, rate, bits}, mute {0, -1}, volume {0, v}.
template <class Format, class Mute, class Volume>
void route_volume(const char *slot, const QVector<int> &values, Format format, Mute mute, Volume volume)
{
    qDebug() << slot << values;
    if (values.size() < 2) {
        qWarning() << slot << "needs two values, got" << values;
        return;
    }
    // The first value decides before the second is looked at: {0, -1} only mutes, while {0, 35}
    // first clears the mute and then sets volume 35, so a new volume also ends a mute.
    if (values[0] != 0) {
        format(values);
    } else if (values[1] == -1) {
        mute(true);
    } else {
        mute(false);
        volume(values[1]);
    }
}

// The three pages' ports, in the order of m_ports, and their place among the switched pages.
struct SidePageRow {
    side_page which;
    const char *name;
    page_visibility::Page page;
};
// Position i here, in m_ports and in the local array of make_ports() must name the same page;
// port() relies on it to find a page's port.
constexpr std::array<SidePageRow, 3> kSidePages{{
    {side_page::Speaker, "speaker", page_visibility::Page::Speaker},
    {side_page::Microphone, "microphone", page_visibility::Page::Microphone},
    {side_page::Equaliser, "equaliser", page_visibility::Page::Equaliser},
}};

} // namespace

audio_controller::audio_controller(const window_parts &parts, lighting_page_port *light, QObject *parent)
    : QObject(parent), m_parts(parts), m_light(light)
{
    QWidget *window = parts.window;
    m_speakers = new SpeakersView(window);
    m_equalizer = new EqualizerView(window);
    m_mic = new MicView(window);
    for (QWidget *page : {static_cast<QWidget *>(m_speakers), static_cast<QWidget *>(m_equalizer),
                          static_cast<QWidget *>(m_mic)}) {
        page->setGeometry(230, 140, 940, 630);
        page->hide();
    }
    connect(m_speakers, &SpeakersView::onApply_VC, this, &audio_controller::Speakers_VC_applied_function);
    connect(m_speakers, &SpeakersView::onApply_71S, this, &audio_controller::Speakers_71S_applied_function);
    connect(m_speakers, &SpeakersView::onApply_AB, this, &audio_controller::Speakers_AB_applied_function);
    connect(m_speakers, &SpeakersView::onApply_DB, this, &audio_controller::Speakers_DB_applied_function);
    connect(m_speakers, &SpeakersView::onApply_SV, this, &audio_controller::Speakers_SV_applied_function);
    connect(m_speakers, &SpeakersView::onApply_VoC, this, &audio_controller::Speakers_VoC_applied_function);
    connect(m_speakers, &SpeakersView::onCalderApply_VC, this, &audio_controller::Speakers_VC_CalderApplied_function);
    connect(m_equalizer, &EqualizerView::onApply, this, &audio_controller::EqualizerView_applied_function);
    connect(m_mic, &MicView::onApply, this, &audio_controller::MicView_applied_function);
    if (m_light) {
        connect(m_light, &lighting_page_port::Read_KeyCode, this, &audio_controller::Read_KeyCode_Function);
        connect(m_light, &lighting_page_port::Get_WirraPro_ALL_Data, this, &audio_controller::Read_WirraPro_ALL_Data_Function);
    }
}

// Defined here, where DriverHelper is complete: the header only forward-declares it, and the
// unique_ptr must be able to delete it.
audio_controller::~audio_controller() = default;

// Each page's port comes from the services' maker if there is one and it returns a port; otherwise
// an adapter wraps the page the constructor built. Must run before port() or device_pages_shown()
// is used, as m_ports holds nulls until then.
void audio_controller::make_ports()
{
    const quelmar_services &services = *m_parts.services;
    // In the order of kSidePages, microphone before equaliser, which differs from the order of
    // creation.
    const std::array<QWidget *, kSidePages.size()> own{{m_speakers, m_mic, m_equalizer}};
    for (size_t i = 0; i < kSidePages.size(); ++i) {
        const SidePageRow &row = kSidePages[i];
        side_page_port *port = services.side_page_maker ? services.side_page_maker(row.which, m_parts.window) : nullptr;
        if (port) {
            if (QWidget *page = port->widget()) {
                page->setGeometry(230, 140, 940, 630);
                page->hide();
            }
        } else {
            std::function<void(int)> show_device;
            if (row.which == side_page::Speaker)
                show_device = [this](int type) { m_speakers->setDeviceView(type); };
            port = new side_page_adapter(row.name, own[i], std::move(show_device), m_parts.window);
        }
        m_ports[i] = port;
        m_parts.pages->set(row.page, port->widget());
    }
}

// Null for a page not in the table, and for each page before make_ports() has run.
side_page_port *audio_controller::port(side_page which) const
{
    for (size_t i = 0; i < kSidePages.size(); ++i)
        if (kSidePages[i].which == which)
            return m_ports[i];
    return nullptr;
}

void audio_controller::make_driver_helper()
{
    m_driver = std::make_unique<DriverHelper>(m_parts.services->packages);
}

void audio_controller::before_device_pages(const page_visibility::DeviceChoice &choice)
{
    if (!choice.headset)
        return;
    switch (choice.headset->check) {
    case page_visibility::HeadsetCheck::None:
        break;
    case page_visibility::HeadsetCheck::WirraProDriver:
        check_WirraPro_drive();
        break;
    case page_visibility::HeadsetCheck::CalderSoundApp:
        check_CalderHeadSet_drive();
        break;
    }
}

void audio_controller::device_pages_shown(int type, const page_visibility::DeviceChoice &choice)
{
    if (choice.headset)
        port(side_page::Speaker)->set_device(type);
}

void audio_controller::check_WirraPro_drive()
{
    const QString root = m_parts.session->data_root();
    if (headset_check::wirra_driver_installed(root)) {
        qDebug() << "check_WirraPro_drive(): driver installed";
        return;
    }
    qDebug() << "check_WirraPro_drive(): no" << headset_check::wirra_install_log(root);
    // One checker is made on the first missing driver and kept for later choices. The services'
    // maker is asked first, and the built-in one stands in when there is none or it returns null.
    if (!m_driver_check && m_parts.services->driver_check)
        m_driver_check = m_parts.services->driver_check(this);
    if (!m_driver_check)
        m_driver_check = new wirra_driver_check(*m_parts.session, this);
    // The language is read at each start, so a change since the last check is taken up; text that
    // is no number gives 0.
    m_driver_check->start(m_parts.store->read_language().toInt());
}

void audio_controller::check_CalderHeadSet_drive()
{
    // Does nothing until make_driver_helper() has run.
    if (m_driver)
        headset_check::check_calder_sound_app(*m_driver);
}

void audio_controller::Speakers_VC_applied_function(const QVector<int> &values)
{
    // m_light becomes null by itself when the lighting page is deleted, so the test is repeated on
    // each call and comes before the lambdas that use the pointer.
    if (!m_light)
        return;
    route_volume(
        kEffects[0].slot, values, [this](const QVector<int> &v) { m_light->headset_values(HeadsetValues::SpeakersVCRate, v); },
        [this](bool muted) { m_light->headset_enable(HeadsetSwitch::SpeakersVC, muted); },
        [this](int volume) { m_light->headset_volume(volume); });
}

// Reads the same three array forms as Speakers_VC_applied_function(), but sends them through the
// lighting page's calder operations, where the mute needs no HeadsetSwitch.
void audio_controller::Speakers_VC_CalderApplied_function(const QVector<int> &values)
{
    if (!m_light)
        return;
    route_volume(
        "Speakers_VC_CalderApplied_function()", values,
        [this](const QVector<int> &v) { m_light->calder_headset_format(v); },
        [this](bool muted) { m_light->calder_headset_enable(muted); },
        [this](int volume) { m_light->calder_headset_volume(volume); });
}

// Common path of panels 1 to 5. The on state is read from the speaker page rather than from the
// array, and panel indexes kEffects directly, so a caller must pass a number the table has.
void audio_controller::speaker_effect_applied(int panel, const QVector<int> &values)
{
    const EffectRoute &route = kEffects[panel];
    const bool on = m_speakers && m_speakers->isFragmentEnabled();
    qDebug() << route.slot << on << values;
    if (!m_light)
        return;
    // The switch is sent in either state, before the values; an effect that is off sends no
    // values, so its settings go out with the next APPLY while it is on.
    m_light->headset_enable(route.onOff, on);
    if (on)
        m_light->headset_values(route.values, values);
}

void audio_controller::Speakers_71S_applied_function(const QVector<int> &values)
{
    speaker_effect_applied(1, values);
}

void audio_controller::Speakers_AB_applied_function(const QVector<int> &values)
{
    speaker_effect_applied(2, values);
}

void audio_controller::Speakers_DB_applied_function(const QVector<int> &values)
{
    speaker_effect_applied(3, values);
}

void audio_controller::Speakers_SV_applied_function(const QVector<int> &values)
{
    speaker_effect_applied(4, values);
}

void audio_controller::Speakers_VoC_applied_function(const QVector<int> &values)
{
    speaker_effect_applied(5, values);
}

void audio_controller::EqualizerView_applied_function(const QVector<int> &values)
{
    const bool on = m_equalizer && m_equalizer->isEqEnabled();
    qDebug() << "EqualizerView_applied_function()" << on << values;
    if (!m_light)
        return;
    m_light->headset_enable(HeadsetSwitch::Equalizer, on);
    if (on)
        m_light->headset_values(HeadsetValues::Equalizer, values);
}

void audio_controller::MicView_applied_function(const QVector<int> &values)
{
    qDebug() << "MicView_applied_function()" << values;
    if (!m_light || values.size() < 2)
        return;
    // A non-zero first value marks a rate: {1, 48000} sends just 48000. With 0 the whole array
    // goes out, the leading 0 included.
    if (values[0] != 0)
        m_light->headset_mic_rate(values[1]);
    else
        m_light->headset_values(HeadsetValues::Mic, values);
}

void audio_controller::Read_KeyCode_Function(int code)
{
    qDebug() << "Read_KeyCode_Function()" << code;
    if (!m_speakers || !m_equalizer)
        return;
    // Codes are compared whole, not tested as bits: 3 is not volume up and down together but falls
    // to the default and is ignored.
    switch (code) {
    case kKeyVolumeUp:
        m_speakers->ChangeVCValue(1);
        break;
    case kKeyVolumeDown:
        m_speakers->ChangeVCValue(0);
        break;
    case kKeySurround:
        m_speakers->toggleFragmentEnabled(kSurroundPanel);
        break;
    case kKeyNextPreset:
        m_equalizer->applyNextPreset();
        break;
    default:
        break;
    }
}

void audio_controller::Read_WirraPro_ALL_Data_Function(const QVector<int> &d)
{
    // The highest index read below is d[24], so 25 values are the least that will do; a shorter
    // report changes nothing on the pages, and values past the 25th are ignored.
    if (d.size() < kReportLength) {
        qWarning() << "Read_WirraPro_ALL_Data_Function(): a report of" << d.size() << "values, expected"
                   << kReportLength << "- ignored";
        return;
    }
    qDebug() << "Read_WirraPro_ALL_Data_Function()" << d[2] << d[3];
    if (!m_speakers || !m_mic || !m_equalizer)
        return;
    // One record serves the panels in turn, so a field not written for a panel still holds what an
    // earlier one left. a[4] is not written here and stays 0.
    std::array<int, 5> &a = m_headset_record;
    const auto record = [&a] { return QVector<int>(a.begin(), a.end()); };

    a[0] = d[0];
    a[1] = d[1];
    map_into(a[2], kReportedRates, d[2]);
    map_into(a[3], kReportedBits, d[3]);
    m_speakers->loadFragmentProperties(0, record());

    m_speakers->setFragmentEnabled(1, d[4] != 0);
    a[0] = d[4];
    a[1] = d[5];
    a[2] = d[6];
    map_into(a[3], kReportedRooms, d[7]);
    m_speakers->loadFragmentProperties(1, record());

    // The other effects: their switch, then their one or two values.
    const struct {
        int onOff, first, second;
    } effects[] = {{8, 9, -1}, {10, 11, 12}, {13, 14, 15}, {16, 17, 18}};
    for (int i = 0; i < int(std::size(effects)); ++i) {
        // Panels 0 and 1 are done, hence i + 2: for i = 1, panel 3 takes its switch from d[10] and
        // its values from d[11] and d[12].
        m_speakers->setFragmentEnabled(i + 2, d[effects[i].onOff] != 0);
        a[0] = d[effects[i].first];
        // For panel 2 nothing is written here, so a[1] passes on d[5] from the panel before.
        if (effects[i].second >= 0)
            a[1] = d[effects[i].second];
        m_speakers->loadFragmentProperties(i + 2, record());
    }

    // The order differs from the report's: d[21] goes last, behind d[22] and d[23].
    m_mic->setProperties({d[19], d[20], d[22], d[23], d[21]});
    m_equalizer->setFuncEnable(d[24] != 0);
    // The bands come from the stored preset files, not from the report. Files count from 1 and the
    // page from 0, so file 1 fills preset 0.
    for (int n = 1; n <= kv_profile::kEqPresets; ++n)
        m_equalizer->setProgress(n - 1, kv_profile::eq_bands(m_parts.store->read_EQ_file(n)));
}
