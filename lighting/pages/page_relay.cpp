/*
 * Turns page steps, hub calls and reported frames into calls on the shown type's page, which is
 * looked up again for each call and may be null. Reported colours are stored per type first, and
 * reach the picture through the pace only while effect_applied_flag is set and their type is the
 * current one. Steps switch that flag, so their order decides which later paints show. When a page
 * comes back, its stored colours are painted at once and the device is asked for its current
 * frame, whose arrival turns painting on again.
 */
#include "lighting/pages/page_relay.h"

#include "lighting/pages/effect_bindings.h"
#include "lighting/pages/light_pages_log.h"

#include <QDebug>

namespace kv::pages {

namespace {

using kv_catalogue::LedRange;
using kv_catalogue::PictureRanges;

// LED ranges of the one-colour picture paints; null for a type without.
const PictureRanges *picture_ranges(int type)
{
    // Null stands both for a type the catalogue does not know and for one with empty ranges, so
    // callers need one test.
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(type);
    return t && !t->picture.empty() ? &t->picture : nullptr;
}

// Types whose effects take colour stops show the saved patterns.
bool shows_patterns(int type)
{
    using kv::effects::EffectKind;
    const kv::effects::EffectSet e = kv::effects::effects_of(type);
    return e.has(EffectKind::Wave) || e.has(EffectKind::Gyrate) || e.has(EffectKind::Arrow) ||
           e.has(EffectKind::Ripple) || e.has(EffectKind::Hello);
}

} // namespace

// The lambda captures this, so the relay must stay at one address for as long as m_pace can call
// it.
page_relay::page_relay(PageOf pages, CmdOf cmds, kv::Session session)
    : m_pages(std::move(pages)), m_cmds(std::move(cmds)), m_session(session), m_pace([this] { paint_paced(); })
{
}

// ------------------------------------------------------------ the steps

void page_relay::run(const PageSteps &steps, const StepInputs &in)
{
    // End is the enum's zero value, so a list of fewer than eight steps ends itself: {PaintOff,
    // KeysBlackNow} runs two steps and stops at the third. A list of eight needs no End.
    const LightColour &c = in.colour;
    for (PageStep step : steps) {
        switch (step) {
        case PageStep::End: return;
        // The flag takes effect within the same run: Custom, KeysBlack and EdgeBlack paint nothing
        // while it is false, so PaintOn has to come before them in a list.
        case PageStep::PaintOn: effect_applied_flag = true; break;
        case PageStep::PaintOff: effect_applied_flag = false; break;
        case PageStep::DeskOn: change_device_picture(true); break;
        case PageStep::DeskOff: change_device_picture(false); break;
        case PageStep::TouchOn: keyboard_view_set_light_can_touch(true); break;
        case PageStep::TouchOff: keyboard_view_set_light_can_touch(false); break;
        case PageStep::Custom:
            // Without customised colours only this step is skipped; the rest of the list still
            // runs.
            if (in.customised)
                set_customized_keyboard_view(*in.customised);
            break;
        case PageStep::WindowOn: light_effect_view_light_set_color_window(true); break;
        case PageStep::WindowOff: light_effect_view_light_set_color_window(false); break;
        case PageStep::PatternOn: light_effect_view_light_set_pattern_show(true); break;
        case PageStep::PatternOff: light_effect_view_light_set_pattern_show(false); break;
        // The key area's paint names in.type and is dropped when that type is not the one shown.
        // The edge steps below name no type and go to whichever page is current.
        case PageStep::Picture: keyboard_view_light_change_all_color(in.type, c.r, c.g, c.b, 255); break;
        case PageStep::PictureBlack: keyboard_view_light_change_all_color(in.type, 0, 0, 0, 255); break;
        case PageStep::EdgePicture: keyboard_view_light_change_outside_color(c.r, c.g, c.b, 255); break;
        case PageStep::EdgePictureBlack: keyboard_view_light_change_outside_color(0, 0, 0, 255); break;
        case PageStep::KeysBlack: sand_to_keyboard_inside_view_color_function(0, 0, 0); break;
        case PageStep::EdgeBlack: sand_to_keyboard_outside_view_color_function(0, 0, 0); break;
        case PageStep::KeysBlackNow:
        case PageStep::EdgeBlackNow: {
            // Black shows though painting was just turned off for the effect.
            const bool painting = effect_applied_flag;
            // The black helpers return early while the flag is false, so it is raised for this one
            // call. The old value goes back afterwards, or frames would start painting over a
            // picture that PaintOff had reserved for the page.
            effect_applied_flag = true;
            if (step == PageStep::EdgeBlackNow)
                sand_to_keyboard_outside_view_color_function(0, 0, 0);
            else
                sand_to_keyboard_inside_view_color_function(0, 0, 0);
            effect_applied_flag = painting;
            break;
        }
        case PageStep::Show: light_effect_view_change_color_init(in.shown.r, in.shown.g, in.shown.b); break;
        case PageStep::EdgeLedsBlack:
        case PageStep::LedsBlack:
        case PageStep::Flag:
            // Calling an empty std::function throws, so a caller that passes no own steps has them
            // skipped.
            if (in.own)
                in.own(step);
            break;
        }
    }
}

// ------------------------------------------------------------ the current type's page

void page_relay::keyboard_view_light_change_all_color(int type, int r, int g, int b, int alpha)
{
    // A colour meant for another type must not land on the picture now on screen.
    if (!is_current(type))
        return;
    if (light_effect_page *page = current_page())
        page->keyboard_view_light_change_all_color(r, g, b, alpha);
}

void page_relay::keyboard_view_light_change_outside_color(int r, int g, int b, int alpha)
{
    if (!types::kEdge.has(current_type()))
        return;
    if (light_effect_page *page = current_page())
        page->keyboard_view_light_change_outside_color(r, g, b, alpha);
}

void page_relay::keyboard_view_set_light_can_touch(bool on)
{
    if (light_effect_page *page = current_page())
        page->keyboard_view_light_can_touch(on);
}

void page_relay::light_effect_view_light_set_color_window(bool show)
{
    if (light_effect_page *page = current_page())
        page->set_color_window(show);
}

void page_relay::light_effect_view_light_set_pattern_show(bool show)
{
    if (light_effect_page *page = current_page())
        page->set_pattern_show(show);
}

void page_relay::light_effect_view_light_set_effect_control_count(int type, int id)
{
    // Unlike its neighbours, this reaches the page of the type it is given, whether or not that
    // type is the one shown.
    if (light_effect_page *p = page(type))
        p->set_effect_control_count(id);
}

void page_relay::light_effect_view_light_change_pattern_cpountb_by_socker(int index)
{
    if (index < 0 || index >= kMaxPatterns) {
        qWarning() << "light_effect_view_light_change_pattern_cpountb_by_socker() pattern index out of range, dropped:"
                   << index;
        return;
    }
    if (!shows_patterns(current_type()))
        return;
    if (light_effect_page *page = current_page())
        page->change_pattern_cpountb_by_socker(index);
}

void page_relay::light_effect_view_light_reload_pattern()
{
    if (!types::kPaged.has(current_type()))
        return;
    if (light_effect_page *page = current_page())
        page->reload_pattern();
}

void page_relay::light_effect_view_change_color_init(int r, int g, int b)
{
    if (light_effect_page *page = current_page())
        page->change_color_init(r, g, b);
}

void page_relay::light_effect_fist_load()
{
    qDebug() << "light_effect_fist_load()" << current_type();
    if (light_effect_page *page = current_page())
        page->key_r_base_layer_combo_function(0);
}

void page_relay::set_led_reset()
{
    if (light_effect_page *page = current_page())
        page->set_led_reset();
}

void page_relay::change_language()
{
    qDebug() << "change_language_light_ctrl()";
    if (light_effect_page *page = current_page())
        page->change_language();
}

void page_relay::change_device_picture(bool first)
{
    const int type = current_type();
    if (!types::kChoicePicture.has(type))
        return;
    if (light_effect_page *p = page(type))
        p->set_disk_view(first);
}

void page_relay::light_effect_view_light_set_effect_view(int modeId, const EffectRecord &s, const ColourSet &music)
{
    const int t = current_type();
    const EffectBinding *binding = effect_binding(modeId);
    // The page is looked up only if it shows this mode's panel, so a null p covers both a missing
    // page and a missing panel. A mode without a binding or a fill function also ends here, before
    // anything is drawn.
    light_effect_page *p = page_shows_panel(t, modeId) ? page(t) : nullptr;
    if (!p || !binding || !binding->fill.show)
        return;
    binding->fill.show(p, s);
    // The sound-control panel also takes the type's colours, but on the
    // oldest keyboard's page, which keeps its own.
    if (kv::effects::effect_row(modeId)->kind == EffectKind::Music && !kv_catalogue::device_traits(t)->legacyKeyboard)
        p->reload_music_color(music);
}

// ------------------------------------------------------------ the current type's picture

void page_relay::sand_to_keyboard_inside_view_color_function(int r, int g, int b)
{
    const PictureRanges *ranges = picture_ranges(current_type());
    light_effect_page *page = current_page();
    if (!effect_applied_flag || !ranges || !page)
        return;
    // Both ends of a range are painted: first 10 and last 12 gives LEDs 10, 11 and 12.
    for (const LedRange &range : ranges->inside) {
        for (int led = range.first; led <= range.last; ++led)
            page->keyboard_view_light_change_signle_color(led, r, g, b);
    }
}

void page_relay::sand_to_keyboard_outside_view_color_function(int r, int g, int b)
{
    const PictureRanges *ranges = picture_ranges(current_type());
    light_effect_page *page = current_page();
    if (!effect_applied_flag || !ranges || !page)
        return;
    // The edge is a single inclusive range; one whose last is below its first paints nothing.
    for (int led = ranges->edge.first; led <= ranges->edge.last; ++led)
        page->keyboard_view_light_change_signle_color(led, r, g, b);
}

void page_relay::sand_to_keyboard_view_color_function(int led, int r, int g, int b)
{
    if (!effect_applied_flag)
        return;
    if (light_effect_page *page = current_page())
        page->keyboard_view_light_change_signle_color(led, r, g, b);
}

void page_relay::set_customized_keyboard_view(const LedColours &c)
{
    qDebug() << "light_control_view_set_customized_keyboard_view()";
    const int type = current_type();
    light_effect_page *page = current_page();
    // customised_view() returns a reference, which leaves no null to test, so the type is checked
    // before the call.
    if (!page || !kv_catalogue::is_device_type(type))
        return;
    const kv_catalogue::CustomisedView &view = kv_catalogue::customised_view(type);
    const int layout = m_session.layout();
    // A layout outside 0 to 3 uses the first layout's keys: both -1 and 4 read keys[0].
    const kv_catalogue::LedRange keys = view.keys[layout >= 0 && layout < 4 ? layout : 0];
    for (const kv_catalogue::LedRange &range : {keys, view.more, view.edge}) {
        // The set may hold fewer colours than the range has LEDs: with 100 colours, a range of 90
        // to 120 paints 90 to 99 and leaves the rest as they were.
        for (int led = range.first; led <= range.last && led < c.size(); ++led) {
            // The flag is tested before every LED.
            if (!effect_applied_flag)
                return;
            page->keyboard_view_light_change_signle_color(led, c.red(led), c.green(led), c.blue(led));
        }
    }
}

void page_relay::picture_colours_report(int type, const kv::effects::PictureFrame &colours)
{
    // Colours are stored before any test of the flag or the current type, so a device whose page
    // is not shown still has them ready for show_device_colours(). The bounds protect both
    // per-type arrays.
    if (type >= 0 && type < kSettingTypes) {
        QVector<QRgb> &sent = m_sentColours[type];
        for (const kv::effects::PictureColour &c : colours.leds) {
            // Slots are picture widget numbers; anything past them names no widget.
            if (c.slot < 0 || c.slot >= PicturePace::kSlots)
                continue;
            // Slots added by growing hold 0, the mark for never sent: slot 5 arriving in an empty
            // vector makes six entries, with 0 to 4 unsent.
            if (c.slot >= sent.size())
                sent.resize(c.slot + 1);
            // qRgb() sets alpha to 255, so a black LED is stored as 0xff000000 and stays distinct
            // from an unsent slot.
            sent[c.slot] = qRgb(c.r, c.g, c.b);
        }
        // The first report after a request turns painting on, whatever the steps left, and starts
        // the pace afresh. A report for a type not on screen leaves the request waiting.
        if (m_awaitingColours[type] && is_current(type)) {
            m_awaitingColours[type] = false;
            effect_applied_flag = true;
            m_pace.reset();
        }
    }
    if (!effect_applied_flag || !is_current(type) || !current_page())
        return;
    // When arrive() returns false nothing is painted here; that is left to the pace's callback,
    // set in the constructor.
    if (m_pace.arrive(type, colours))
        paint_paced();
}

void page_relay::paint_paced()
{
    const int type = m_pace.type();
    light_effect_page *page = current_page();
    // The callback can run after the shown type, its page or the flag has changed, so all are
    // tested again. The reset drops what was gathered for a picture that is no longer painted.
    if (!effect_applied_flag || !is_current(type) || type < 0 || type >= kSettingTypes || !page) {
        m_pace.reset();
        return;
    }
    // The pace's slots were stored in the type's sent colours as they came.
    const QVector<QRgb> &sent = m_sentColours[type];
    m_pace.paint([page, type, &sent](int slot) {
        const QRgb c = sent.value(slot);
        qCDebug(lcLightPagesFrames) << "keyboard_view_light_change_signle_color" << type << slot << qRed(c) << qGreen(c)
                                    << qBlue(c);
        page->keyboard_view_light_change_signle_color(slot, qRed(c), qGreen(c), qBlue(c));
        return c;
    });
}

void page_relay::show_device_colours(int type)
{
    light_effect_page *page = current_page();
    if (!is_current(type) || type < 0 || type >= kSettingTypes || !page)
        return;
    // What the device was last seen to show, at once ...
    m_pace.reset();
    const QVector<QRgb> &sent = m_sentColours[type];
    // With nothing stored yet the flag keeps its value, and the requested frame turns painting on
    // when it comes.
    if (!sent.isEmpty()) {
        effect_applied_flag = true;
        for (int slot = 0; slot < sent.size(); ++slot) {
            // Unsent slots are 0 and are skipped, keeping what the page shows there; a sent black
            // is not 0 and is painted.
            if (const QRgb c = sent[slot])
                page->keyboard_view_light_change_signle_color(slot, qRed(c), qGreen(c), qBlue(c));
        }
    }
    // ... then its current frame, which may have changed while another device
    // was shown (no picture colours are made for a device not on screen).
    if (m_session.picture_seen())
        ask_for_current_frame(type);
}

// The picture colours of the frame the device shows now, painted on its page
// when they come whatever the page's own steps painted before (a page made
// while the lighting page was hidden has seen no frame of its device).
void page_relay::ask_for_current_frame(int type)
{
    light_cmd_port *cmd = m_cmds(type);
    if (!cmd || type < 0 || type >= kSettingTypes)
        return;
    // Set before the call, so a report that arrives while call() is still running already finds
    // it. With no command object the function has returned above, and no request is left waiting.
    m_awaitingColours[type] = true;
    cmd->call(dev::RefreshPicture{});
}

} // namespace kv::pages
