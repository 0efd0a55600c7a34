// Saving and restoring each profile's lighting: the lighting setting record,
// the sound-control colours, the customised colours and the pattern in use.
//
// Stored values arrive as typed records (core/light_record.h), whose range
// checks drop a level outside 0..4, a colour outside 0..255, a mode outside
// 0..9 or a pattern index outside 0..15 with a log line (the setting keeps its
// value); a record whose effect number names no effect the device runs there
// reads as the lighting of a new profile (static red), logged once, and the
// file stays as it is until the user saves.
#include "lighting/pages/effect_session.h"

#include "lighting/pages/effect_bindings.h"
#include "lighting/pages/effect_runs.h"

#include "core/device_catalogue.h"
#include "core/device_traits.h"

#include <QDebug>
#include <QSet>

namespace kv::pages {

namespace {

// The record itself when its effect is one the area runs; else the lighting
// of a new profile, said once per device type and area.
kv_profile::LightRecord runnable_or_new(const kv_profile::LightRecord &stored, bool runs, int type, const QString &area,
                                        int newEffect)
{
    if (runs)
        return stored;
    static QSet<QString> said;
    const QString key = QString::number(type) + QLatin1Char('/') + area;
    if (!said.contains(key)) {
        said.insert(key);
        qWarning() << "device type" << type << "holds" << area << "effect" << stored.raw(kv_profile::kEffect)
                   << "which names no effect: read as static red until the next save";
    }
    return kv_profile::LightRecord::newProfile(newEffect);
}

using kv_profile::LightRecord;
using Key = kv_profile::LightField;
using kv_profile::kBir;
using kv_profile::kEffect;
using kv_profile::kMode;
using kv_profile::kMode2;
using kv_profile::kPattern;
using kv_profile::kSpeed;
using kv_profile::kSync;

using kv_catalogue::RestoreKind;

// A mode id the apply writes into the type's edge record: an edge effect the
// type runs, or a key-area effect of the type whose run takes both zones and
// so records the edge's too.
bool written_into_edge(int type, int id)
{
    if (!effect_session::effect_id_valid_for(type, id))
        return false;
    if (kv::effects::is_edge_mode_id(id))
        return true;
    const EffectRun *run = effect_run(id);
    return run && records_edge_too(run->records);
}

constexpr RestoreKind restore_of(int type)
{
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
    return t ? t->restore : RestoreKind::None;
}

QString join_ints(const int *values, int count)
{
    QStringList parts;
    for (int i = 0; i < count; ++i)
        parts << QString::number(values[i]);
    return parts.join(QLatin1Char(','));
}

} // namespace

// The record's colour becomes the type's lighting colour (a field out of
// range keeps its value).
void effect_session::take_colour_of(const LightRecord &record, int type)
{
    LightColour c = colour_of(type);
    record.takeColour(c.r, c.g, c.b, type);
    set_colour_of(type, c);
}

// ---------------------------------------------------------------- records

QMap<QString, QString> effect_session::makeMapToMusicColor(int t) const
{
    qDebug() << "makeMapToMusicColor()" << t;
    QMap<QString, QString> map;
    if (t < 0 || t >= kSettingTypes)
        return map;
    const ColourSet &c = key_settings(t, EffectKind::Music).colours;
    map.insert(QStringLiteral("r"), join_ints(c.r.data(), int(c.r.size())));
    map.insert(QStringLiteral("g"), join_ints(c.g.data(), int(c.g.size())));
    map.insert(QStringLiteral("b"), join_ints(c.b.data(), int(c.b.size())));
    return map;
}

void effect_session::save_music_colours(int type)
{
    if (m_restoring) {
        qDebug() << "save_music_colours() device type" << type << "is being restored: not written";
        return;
    }
    m_files->write_music_file_by_device(makeMapToMusicColor(type), type);
}

void effect_session::reset_light_apply()
{
    const int t = current_type();
    const QString profile = profile_of(t);
    m_files->write_light_record(LightRecord::newProfile(kv_profile::kNewProfileKeyEffect), profile, t,
                                kv_profile::light_setting_section());
    m_files->write_light_record(LightRecord::newProfile(kv_profile::kNewProfileEdgeEffect), profile, t,
                                kv_profile::light_outside_section());
}

// ---------------------------------------------------------------- restore dispatch

void effect_session::read_light_apply(bool apply)
{
    const int t = current_type();
    qDebug() << "read_light_apply()" << t;
    read_light_apply_by_device(t, apply);
}

void effect_session::read_light_apply_by_device(int type, bool apply)
{
    qDebug() << "read_light_apply_by_device()" << type << apply;
    // Restores may nest (a restore that re-applies runs the applies).
    struct Restoring {
        int &depth;
        explicit Restoring(int &d) : depth(d) { ++depth; }
        ~Restoring() { --depth; }
    } restoring(m_restoring);
    switch (restore_of(type)) {
    case RestoreKind::TarsisKeyboard:
    case RestoreKind::CalderKeyboard:
        read_keyboard_apply(type, apply);
        break;
    case RestoreKind::Mouse:
        read_light_mouse_apply(type, apply);
        break;
    case RestoreKind::Inside:
        read_light_inside_apply(type, kv_catalogue::device_folder(type), apply);
        break;
    case RestoreKind::None:
        break;
    }
    // The page's colour panel shows the colour the restore left for the
    // type: the one APPLY sends.
    if (light_effect_page *page = is_current(type) ? effect_view(type) : nullptr) {
        const LightColour c = colour_of(type);
        page->show_colour(c.r, c.g, c.b);
    }
}

// ---------------------------------------------------------------- settings from a record

namespace {

int &field_of(EffectRecord &s, Key k)
{
    switch (k) {
    case kMode2:
        return s.mode2;
    case kSpeed:
        return s.speed;
    case kBir:
        return s.bir;
    case kPattern:
        return s.pattern;
    default:
        return s.mode;
    }
}

} // namespace

// Fills the row's setting of the type from the record and, when the page is
// told, shows it on the page and runs the row's flag setter.
void effect_session::fill_from_row(int type, int effect, const LightRecord &v, bool tellPage, bool takeKeptColour)
{
    const EffectBinding *binding = effect_binding(effect);
    if (!binding || !binding->fill.restored)
        return;
    const FillRow &row = binding->fill;
    light_effect_page *page = tellPage ? effect_view(type) : nullptr;
    EffectRecord &s = effect_settings(type, binding->modeId);
    for (Key k : row.fields) {
        if (k != kEffect)
            v.take(k, field_of(s, k), type);
    }
    if (row.sync == SyncRead::LowByte)
        s.sync = (v.raw(kSync) & 0xFF) != 0;
    else if (row.sync == SyncRead::Whole)
        s.sync = v.raw(kSync) != 0;
    if (row.colour == ColourRead::Always || (row.colour == ColourRead::WhereKept && takeKeptColour))
        v.takeColour(s.r, s.g, s.b, type);
    if (page)
        row.show(page, s);
    if (tellPage && row.flagId >= 0)
        effect_mode_set_function({type, row.flagId, EffectField::Mode, s.mode});
}

void effect_session::fill_key_setting(int type, int effect, const LightRecord &record, bool tellPage,
                                      bool takeKeptColour)
{
    if (kv::effects::is_key_mode_id(effect))
        fill_from_row(type, effect, record, tellPage, takeKeptColour);
}

void effect_session::fill_edge_setting(int type, int effect, const LightRecord &record, bool tellPage)
{
    if (kv::effects::is_edge_mode_id(effect))
        fill_from_row(type, effect, record, tellPage, false);
}

// ---------------------------------------------------------------- restores

void effect_session::read_light_inside_apply(int type, const QString &folder, bool apply)
{
    qDebug() << "read_light_inside_apply()" << type << folder << apply;
    const LightRecord stored =
        m_files->read_light_records(folder, profile_of(type), {kv_profile::light_setting_section()}).value(0);
    const int storedEffect = stored.raw(kEffect);
    const LightRecord v = runnable_or_new(stored, effect_id_valid_for(type, storedEffect) && kv::effects::is_key_mode_id(storedEffect), type,
                                          kv_profile::light_setting_section(), kv_profile::kNewProfileKeyEffect);
    const int effect = v.raw(kEffect);
    const int pattern = v.checked(kPattern, 0, type);
    read_music_color(type);
    read_customized_color(type);
    get_pattern_by_device(type, pattern);
    take_colour_of(v, type);
    const bool current = is_current(type);
    if (current) {
        m_relay.light_effect_view_light_change_pattern_cpountb_by_socker(pattern);
        m_relay.light_effect_view_light_set_effect_control_count(type, effect);
    }
    // The setting keeps the record's colour: a panel that shows its
    // setting's colour (the keyboard's Snake Marquee) then shows the stored
    // one, and the effect runs in it.
    fill_key_setting(type, effect, v, current, true);
    m_relay.keyboard_view_set_light_can_touch(false);
    if (apply)
        socke_change_mode(type, effect);
}

void effect_session::read_keyboard_apply(int type, bool apply)
{
    const QString profile = profile_of(type);
    const bool calder = restore_of(type) == RestoreKind::CalderKeyboard;
    const QVector<LightRecord> records = m_files->read_light_records(
        kv_catalogue::device_folder(type), profile,
        {kv_profile::light_setting_section(), kv_profile::light_outside_section()});
    const int storedKey = records.value(0).raw(kEffect);
    const int storedEdge = records.value(1).raw(kEffect);
    const LightRecord key = runnable_or_new(records.value(0), kv::effects::is_key_mode_id(storedKey), type,
                                            kv_profile::light_setting_section(), kv_profile::kNewProfileKeyEffect);
    // A missing edge section reads as effect 0: nothing stored, nothing restored.
    const bool edgeStored = storedEdge != 0;
    const LightRecord edge = runnable_or_new(records.value(1), !edgeStored || written_into_edge(type, storedEdge),
                                             type, kv_profile::light_outside_section(),
                                             kv_profile::kNewProfileEdgeEffect);
    const bool current = is_current(type);
    const int keyEffect = key.raw(kEffect);

    // Edge LEDs first. An edge record of an effect that takes both zones is
    // put back by that effect's run, or by the key area's when it holds the
    // same effect.
    const int edgeEffect = edge.raw(kEffect);
    const bool edgeTakesKeys = kv::effects::is_key_mode_id(edgeEffect);
    if (edgeStored && !(edgeTakesKeys && edgeEffect == keyEffect)) {
        get_pattern_by_device(type, edge.checked(kPattern, 0, type));
        take_colour_of(edge, type);
        if (edgeTakesKeys)
            fill_key_setting(type, edgeEffect, edge, false, false);
        else
            fill_edge_setting(type, edgeEffect, edge, current);
        if (apply) {
            m_mode[type] = edgeEffect;
            this->apply(type, edgeEffect);
        }
    } else if (!edgeStored) {
        qWarning() << "read_keyboard_apply() device type" << type << "holds no edge effect - edge not restored";
    }

    // Then the key area.
    const int keyPattern = key.checked(kPattern, 0, type);
    get_pattern_by_device(type, keyPattern);
    read_music_color(type);
    read_customized_color(type);
    if (current) {
        m_relay.light_effect_view_light_change_pattern_cpountb_by_socker(keyPattern);
        m_relay.light_effect_view_light_set_effect_control_count(type, keyEffect);
    }
    fill_key_setting(type, keyEffect, key, current, calder);
    m_mode[type] = keyEffect;
    m_relay.keyboard_view_set_light_can_touch(false);
    if (apply) {
        // The key area runs in its own stored colour; afterwards the type's
        // colour is the edge colour again, as the page shows it.
        const LightColour edgeColour = colour_of(type);
        take_colour_of(key, type);
        m_mode[type] = keyEffect;
        this->apply(type, keyEffect);
        set_colour_of(type, edgeColour);
    }
}

void effect_session::read_light_mouse_apply(int type, bool apply)
{
    qDebug() << "read_light_mouse_apply()" << type << apply;
    QStringList sections;
    for (int region = 0; region < kv_profile::kMouseRegions; ++region)
        sections << kv_profile::light_region_section(region);
    QVector<LightRecord> records =
        m_files->read_light_records(kv_catalogue::device_folder(type), profile_of(type), sections);
    for (int region = 0; region < records.size(); ++region) {
        const int stored = records[region].raw(kEffect);
        records[region] = runnable_or_new(records[region], kv::effects::is_key_mode_id(stored), type, sections.value(region),
                                          kv_profile::kNewProfileKeyEffect);
    }
    read_customized_color(type);
    const LightRecord region0 = records.value(0);
    if (is_current(type)) {
        m_relay.light_effect_view_light_change_pattern_cpountb_by_socker(0);
        m_relay.light_effect_view_light_set_effect_control_count(type, region0.raw(kEffect));
    }
    const int pattern = region0.checked(kPattern, 0, type);
    get_pattern_by_device(type, pattern);
    for (int region = 0; region < kv_catalogue::mouse_regions(type); ++region) {
        LightRecord v = records.value(region);
        const int effect = v.raw(kEffect);
        take_colour_of(v, type);
        // Pattern and sync come from region 0 for every region.
        v.set(kPattern, pattern);
        v.set(kSync, region0.raw(kSync));
        if (effect != 4 && effect != 7 && effect != 8)
            fill_key_setting(type, effect, v, is_current(type), false);
        m_relay.keyboard_view_set_light_can_touch(false);
        mouse_region = region;
        if (apply)
            socke_change_mode(type, effect);
    }
}

// ---------------------------------------------------------------- sound-control colours

void effect_session::read_music_color(int type)
{
    qDebug() << "read_music_color()" << type;
    if (type < 0 || type >= kSettingTypes)
        return;
    const QStringList texts = m_files->readini_music_file_by_device(type);
    ColourSet set;
    std::array<int, 6> *channels[3] = {&set.r, &set.g, &set.b};
    for (int c = 0; c < 3; ++c) {
        const QStringList items = texts.value(c).split(QLatin1Char(','));
        for (int i = 0; i < 6; ++i) {
            const int value = items.value(i).toInt(nullptr, 10);
            (*channels[c])[i] = value >= 0 && value <= 255 ? value : 0;
        }
    }
    key_settings(type, EffectKind::Music).colours = set;
}

// ---------------------------------------------------------------- customised colours

void effect_session::read_customized_color(int type)
{
    qDebug() << "read_customized_color();";
    const int size = kv_catalogue::customised_length(type);
    if (size == 0)
        return;
    const QStringList texts = m_files->readini_light_customized_color(type, profile_of(type));
    const QStringList red = texts.value(0).split(QLatin1Char(','));
    int count = size;
    if (kv_catalogue::device_traits(type)->legacyKeyboard) {
        // The oldest keyboard reads as many as its layout has keys, when the
        // stored list holds that many.
        static constexpr int kByLayout[4] = {111, 112, 115, 113};
        const int layout = m_session.layout();
        const int wanted = layout >= 0 && layout < 4 ? kByLayout[layout] : 111;
        count = red.size() >= wanted ? wanted : 111;
    }
    LedColours &c = m_customised[type];
    c = LedColours::filled(size, 0, 0, 0);
    QVector<int> *channels[3] = {&c.r, &c.g, &c.b};
    for (int ch = 0; ch < 3; ++ch) {
        const QStringList items = texts.value(ch).split(QLatin1Char(','));
        for (int i = 0; i < count && i < size; ++i) {
            const int value = items.value(i).toInt(nullptr, 10);
            (*channels[ch])[i] = value >= 0 && value <= 255 ? value : 0;
        }
    }
}

void effect_session::save_customized_color(int type)
{
    qDebug() << "save_customized_color()";
    if (m_restoring) {
        qDebug() << "save_customized_color() device type" << type << "is being restored: not written";
        return;
    }
    QString r, g, b;
    if (kv_catalogue::is_device_type(type)) {
        const LedColours &c = m_customised[type];
        QStringList rs, gs, bs;
        for (int i = 0; i < kv_catalogue::customised_length(type); ++i) {
            rs << QString::number(c.red(i));
            gs << QString::number(c.green(i));
            bs << QString::number(c.blue(i));
        }
        r = rs.join(QLatin1Char(','));
        g = gs.join(QLatin1Char(','));
        b = bs.join(QLatin1Char(','));
    }
    m_files->writeini_light_customized_color(type, profile_of(type), r, g, b);
}

// ---------------------------------------------------------------- pattern in use

void effect_session::get_pattern_by_device(int type, int patternIndex)
{
    qDebug() << "get_pattern_by_device()" << type << patternIndex;
    const QString folder = kv_catalogue::device_folder(type);
    if (folder.isEmpty() || type >= kSettingTypes)
        return;
    if (patternIndex < 0 || patternIndex >= kMaxPatterns) {
        qWarning() << "get_pattern_by_device() pattern index" << patternIndex << "out of range - dropped";
        return;
    }
    const QStringList texts =
        m_files->readini_light_pattern_file_by_device(folder, patternIndex, profile_of(type));
    ColourStops stops;
    std::array<int, kv::effects::kColourStopCount> *channels[3] = {&stops.r, &stops.g, &stops.b};
    for (int ch = 0; ch < 3; ++ch) {
        const QStringList items = texts.value(ch).split(QLatin1Char(','));
        for (int i = 0; i < kv::effects::kColourStopCount; ++i) {
            const int value = items.value(i).toInt(nullptr, 10);
            (*channels[ch])[i] = value >= 0 && value <= 255 ? value : 0;
        }
    }
    const QStringList used = texts.value(4).split(QLatin1Char(','));
    for (int i = 0; i < kv::effects::kColourStopCount; ++i)
        stops.used[i] = used.value(i).toInt(nullptr, 10) == 1;
    m_stops[type] = stops;
}

} // namespace kv::pages
