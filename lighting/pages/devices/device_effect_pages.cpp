#include "lighting/pages/devices/device_effect_pages.h"

#include "lighting/pages/devices/device_page_picture.h"
#include "lighting/pages/effect_view/colour_panel_rules.h"
#include "lighting/pages/effect_view/device_page_rules.h"
#include "lighting/pages/effect_view/effect_list_rows.h"
#include "pictures/WirraPro_view.h"
#include "pictures/devices/device_views.h"

#include <QDebug>
#include <QtGlobal>

#include <iterator>

namespace kv::pages {

namespace {

using K = kv::effects::EffectKind;
using kv::effects::EffectSet;

// The lists follow the types' effect sets; "Raindrop" and "Blink" are the
// pages' own captions. Each page translates its entries in its own context.
constexpr const char *kRaindrop = QT_TR_NOOP("Raindrop");
constexpr auto kStandRows = worded(effect_list<16>(), 9, kRaindrop);
constexpr auto kStandHosted = hosted_panels<16>();
constexpr auto kDeskRows = worded(effect_list<19>(), 9, kRaindrop);
constexpr auto kDeskHosted = hosted_panels<19>();
constexpr auto kHeadsetRows = effect_list<20>();
constexpr auto kHeadsetHosted = hosted_panels<20>();
constexpr auto kHeadsetStandRows = worded(effect_list<3>(), 9, kRaindrop);
constexpr auto kHeadsetStandHosted = hosted_panels<3>();
constexpr auto kDiskRows = effect_list<2>();
constexpr auto kDiskHosted = hosted_panels<2>();
// The plain pad also holds a Flash and a Wave panel that no entry shows.
constexpr auto kMousepadRows = effect_list<4>();
constexpr auto kMousepadHosted = hosted_panels<4, 0, mode_ids(2, 3)>();

// The three-zone pads list neither the spiral rainbow nor the snake marquee
// of their set; the edge-zone pad still holds those panels.
constexpr uint32_t kZoneLeftOut = left_out(EffectSet{K::Gyrate, K::Marquee});
constexpr const char *kBlink = QT_TR_NOOP("Blink");
constexpr auto kZoneRows = worded(effect_list<7, kZoneLeftOut>(), 2, kBlink);
constexpr auto kZoneHosted = hosted_panels<7, kZoneLeftOut>();
constexpr auto kR540Rows = worded(effect_list<9, kZoneLeftOut>(), 2, kBlink);
constexpr auto kR540Hosted = hosted_panels<9>();

// The bungee and the large pad; a language change names the bungee's
// raindrop "Raindrop".
constexpr auto kBungeeRows = effect_list<17>();
constexpr auto kBungeeHosted = hosted_panels<17>();
constexpr auto kBungeeRetranslated = worded(kBungeeRows, 9, kRaindrop);
constexpr auto kLargePadRows = effect_list<18>();
// It also holds a Wave panel that no entry shows.
constexpr auto kLargePadHosted = hosted_panels<18, 0, mode_ids(3)>();

// The headset lists neither the sound control nor the temperature of its
// set, and holds the temperature's panel.
constexpr uint32_t kWirraLeftOut = left_out(EffectSet{K::Cpu, K::Music});
constexpr auto kWirraRows = effect_list<8, kWirraLeftOut>();
constexpr auto kWirraHosted = hosted_panels<8, kWirraLeftOut, mode_ids(12)>();

// The effects each page restores (Sound Control with its music colours).
const int kRestoresNoFlash[] = {0, 1, 4, 5, 9, 10, 11};
// The pages whose list offers Flash (the Calder stand, the bungee, the large pad).
const int kRestoresWithFlash[] = {0, 1, 2, 4, 5, 9, 10, 11};
const int kRestoresDesk[] = {0, 1, 2, 5, 9, 10};
const int kRestoresHeadset[] = {0, 1, 2, 4, 5, 9, 10};
const int kRestoresZones[] = {0, 1, 5, 9, 11};
const int kRestoresWirra[] = {0, 1, 5};

// The plain pad's Flash panel reports nothing.
const int kMousepadSilent[] = {2};

// --- the rules of each page

constexpr PatternRowRule pattern_row(HiddenPatternEntry hidden, bool shownSelectsRemembered,
                                     PatternShowRequest request = PatternShowRequest::Row)
{
    PatternRowRule rule;
    rule.hidden = hidden;
    rule.shownSelectsRemembered = shownSelectsRemembered;
    rule.request = request;
    return rule;
}

// The pad and bungee pages and the desk link their picture as soon as it exists.
constexpr DevicePageRules linked_early(int pictureHeight = 292)
{
    DevicePageRules r;
    r.linkPictureEarly = true;
    r.pictureHeight = pictureHeight;
    return r;
}

// The log lines of the repaints, in the page's words.
#define KV_ALL_COLOUR_LOG(Page) #Page " keyboard_view_light_change_all_color()"
#define KV_ZONE_COLOUR_LOG(Page) #Page " keyboard_view_light_change_signle_color()"

constexpr DevicePageRules logging(DevicePageRules r, const char *all, const char *zone, bool zoneHasColour = false)
{
    r.allColourLog = all;
    r.zoneColourLog = zone;
    r.zoneLogHasColour = zoneHasColour;
    return r;
}

// The stand's lines name the stand on the desk's page as well.
constexpr DevicePageRules kStandRules = logging(DevicePageRules{}, KV_ALL_COLOUR_LOG(light_effect_view_calder_headset_stand),
                                                KV_ZONE_COLOUR_LOG(light_effect_view_calder_headset_stand));
constexpr DevicePageRules kHeadsetStandRules =
    logging(DevicePageRules{}, KV_ALL_COLOUR_LOG(light_effect_view_headsetstand),
            KV_ZONE_COLOUR_LOG(light_effect_view_headsetstand));

// The two headsets: the zones change in pairs or together, the row keeps its
// entry, a language change restyles the selection; no zone line.
constexpr DevicePageRules headset_rules(ZoneCoupling coupling)
{
    DevicePageRules r;
    r.coupling = coupling;
    r.patternRow = pattern_row(HiddenPatternEntry::Unchanged, false);
    r.styledSelection = true;
    return logging(r, KV_ALL_COLOUR_LOG(light_effect_view_headsetstand), nullptr);
}
constexpr DevicePageRules kHeadsetRules = headset_rules(ZoneCoupling::EarCupPairs);

constexpr DevicePageRules wirra_rules()
{
    DevicePageRules r = headset_rules(ZoneCoupling::BothZones);
    r.noCustomisedChoice = true;
    return r;
}
constexpr DevicePageRules kWirraRules = wirra_rules();

constexpr DevicePageRules disk_rules()
{
    DevicePageRules r = linked_early(290);
    r.patternRow = pattern_row(HiddenPatternEntry::First, true);
    return logging(r, KV_ALL_COLOUR_LOG(light_effect_view_tarsis), KV_ZONE_COLOUR_LOG(light_effect_view_kvrdisk));
}
constexpr DevicePageRules kDiskRules = disk_rules();

// The three-zone pads: three music colours; the row keeps its entry.
constexpr DevicePageRules zone_rules(PatternShowRequest request)
{
    DevicePageRules r = linked_early(290);
    r.musicVariant = 1;
    r.patternRow = pattern_row(HiddenPatternEntry::Unchanged, false, request);
    return r;
}
constexpr DevicePageRules kZoneRules =
    logging(zone_rules(PatternShowRequest::Row), KV_ALL_COLOUR_LOG(light_effect_view_ZaZivevUre),
            KV_ZONE_COLOUR_LOG(light_effect_view_ZaZivevUre));
constexpr DevicePageRules kR540Rules =
    logging(zone_rules(PatternShowRequest::Nothing), KV_ALL_COLOUR_LOG(light_effect_view_R540mousepad),
            KV_ZONE_COLOUR_LOG(light_effect_view_R540mousepad));

constexpr DevicePageRules mousepad_rules()
{
    DevicePageRules r = linked_early();
    r.silentPanels = kMousepadSilent;
    r.silentCount = int(std::size(kMousepadSilent));
    return logging(r, KV_ALL_COLOUR_LOG(light_effect_view_mousepad), KV_ZONE_COLOUR_LOG(light_effect_view_mousepad));
}
constexpr DevicePageRules kMousepadRules = mousepad_rules();

// A language change names the bungee's sixth entry "Raindrop".
constexpr DevicePageRules bungee_rules()
{
    DevicePageRules r = linked_early();
    r.retranslatedRows = kBungeeRetranslated.data();
    return logging(r, KV_ALL_COLOUR_LOG(light_effect_view_moravelBungee),
                   KV_ZONE_COLOUR_LOG(light_effect_view_moravelBungee));
}
constexpr DevicePageRules kBungeeRules = bungee_rules();
constexpr DevicePageRules kLargePadRules = logging(linked_early(), KV_ALL_COLOUR_LOG(light_effect_view_mousepad),
                                                   KV_ZONE_COLOUR_LOG(light_effect_view_moravelmousepad), true);

#undef KV_ALL_COLOUR_LOG
#undef KV_ZONE_COLOUR_LOG

// --- the colour panels: what each page's panel does its own way (see ColourPanelRules)

constexpr const char *kField = "BaseLineEdit";
constexpr const char *kField2 = "BaseLineEdit_2";
constexpr int kCover = 170;
constexpr int kTallCover = 190;
constexpr int kStopRows = 406;  // the drag keeps to the rows of the stop markers
constexpr int kTallRows = 106;  // the drag follows the pointer over the picture too
constexpr bool kAlways = true;  // a chosen pattern is passed on under every effect
constexpr bool kPatternEffect = false;
constexpr bool kLeaves = false;
constexpr bool kToPanels = true;   // a typed colour reaches the Sound Control panel
constexpr bool kNotToPanels = false;
constexpr bool kToStop = true;     // a typed colour reaches the selected stop
constexpr bool kNotToStop = false;
constexpr bool kDarkBand = true;   // the lower band is painted 15, 15, 15 under the ring
constexpr bool kPlainBand = false;

// fields, first handle, cover, drag rows, passed on, cover rule,
// selection lays cover, typed colour to panels, to the selected stop, band
// clang-format off
// The stands; the desk's panel covers as its reference page's does: a
// pattern chosen (the first load's included) leaves the Static colour panel
// usable.
constexpr ColourPanelRules kStandColours{kField, kBaseBarHandle, kCover, kStopRows, kPatternEffect, CoverRule::EffectAndRow, kLeaves, kToPanels, kToStop, kPlainBand};
constexpr ColourPanelRules kHeadsetColours{kField2, kBaseBarHandle, kCover, kStopRows, kAlways, CoverRule::RowOnly, kLeaves, kNotToPanels, kNotToStop, kPlainBand};
constexpr ColourPanelRules kDiskColours{kField, kBarHandle, kCover, kStopRows, kAlways, CoverRule::None, kLeaves, kToPanels, kNotToStop, kPlainBand};
constexpr ColourPanelRules kZoneColours{kField, kBarHandle, kCover, kTallRows, kAlways, CoverRule::None, kLeaves, kToPanels, kNotToStop, kDarkBand};
constexpr ColourPanelRules kR540Colours{kField, kBarHandle, kCover, kTallRows, kAlways, CoverRule::None, kLeaves, kToPanels, kToStop, kPlainBand};
constexpr ColourPanelRules kMousepadColours{kField, kBarHandle, kCover, kTallRows, kPatternEffect, CoverRule::EffectAndRow, kLeaves, kToPanels, kNotToStop, kPlainBand};
constexpr ColourPanelRules kBungeeColours{kField, kBarHandle, kCover, kTallRows, kPatternEffect, CoverRule::EffectAndRow, kLeaves, kToPanels, kToStop, kPlainBand};
constexpr ColourPanelRules kLargePadColours{kField, kBarHandle, kTallCover, kTallRows, kPatternEffect, CoverRule::EffectAndRow, kLeaves, kToPanels, kToStop, kPlainBand};
// clang-format on

template <std::size_t N>
constexpr EffectPageDescriptor restoring(EffectPageDescriptor d, const int (&ids)[N])
{
    d.restoredIds = ids;
    d.restoredCount = int(N);
    return d;
}

template <std::size_t Rows, std::size_t Hosted>
constexpr EffectPageDescriptor device_descriptor(int type, const char *context, PictureMaker picture,
                                                 const std::array<EffectListRow, Rows> &rows,
                                                 const std::array<int, Hosted> &hosted, const DevicePageRules &rules,
                                                 const ColourPanelRules &colours)
{
    // Every zone of the picture takes a custom colour; there is no edge beyond it.
    EffectPageDescriptor d{type,         context,          picture, 1 << 30, 1 << 30, false, rows.data(), int(Rows),
                           hosted.data(), int(Hosted), false};
    d.pictureX = 120;
    d.colourRules = &colours;
    d.musicRestoresMode = true;
    d.device = &rules;
    return d;
}

constexpr EffectPageDescriptor wirra_descriptor(EffectPageDescriptor d)
{
    d.styledButtons = true;
    return d;
}

} // namespace

void log_mode_slot(const char *slot, FieldValue value)
{
    qDebug().nospace() << slot << "() " << field_name(value.field) << " " << value.value;
}

#define KV_DEFINE_DEVICE_EFFECT_PAGE(Name, Type, Picture, Rows, Hosted, Restored, Rules, Colours)                    \
    const EffectPageDescriptor Name::kDescriptor =                                                                   \
        restoring(device_descriptor(Type, #Name, Picture, Rows, Hosted, Rules, Colours), Restored);                  \
    Name::Name(QWidget *parent) : light_effect_view(kDescriptor, parent) {}

KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_calder_headset_stand, 16, &make_device_page_picture<calder_headset_stand_view>,
                             kStandRows, kStandHosted, kRestoresWithFlash, kStandRules, kStandColours)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_CalderDesk, 19, &make_device_page_picture<keyboard_CalderDesk_view>,
                             kDeskRows, kDeskHosted, kRestoresDesk, kStandRules, kStandColours)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_CalderHeadset, 20, &make_device_page_picture<Calder_headset_view>,
                             kHeadsetRows, kHeadsetHosted, kRestoresHeadset, kHeadsetRules, kHeadsetColours)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_headsetstand, 3, &make_device_page_picture<headsetstand_view>,
                             kHeadsetStandRows, kHeadsetStandHosted, kRestoresNoFlash, kHeadsetStandRules, kStandColours)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_kvrdisk, 2, &make_device_page_picture<kvrdisk_view>, kDiskRows,
                             kDiskHosted, kRestoresNoFlash, kDiskRules, kDiskColours)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_ZaZivevUre, 7, &make_device_page_picture<keyboard_ZaZivevUre_view>,
                             kZoneRows, kZoneHosted, kRestoresZones, kZoneRules, kZoneColours)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_R540mousepad, 9, &make_device_page_picture<keyboard_R540mousepad_view>,
                             kR540Rows, kR540Hosted, kRestoresZones, kR540Rules, kR540Colours)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_mousepad, 4, &make_device_page_picture<keyboard_mousepad_view>,
                             kMousepadRows, kMousepadHosted, kRestoresNoFlash, kMousepadRules, kMousepadColours)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_moravelBungee, 17, &make_device_page_picture<keyboard_moravelBungee_view>,
                             kBungeeRows, kBungeeHosted, kRestoresWithFlash, kBungeeRules, kBungeeColours)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_moravelmousepad, 18,
                             &make_device_page_picture<keyboard_moravelmousepad_view>, kLargePadRows, kLargePadHosted,
                             kRestoresWithFlash, kLargePadRules, kLargePadColours)

#undef KV_DEFINE_DEVICE_EFFECT_PAGE

const EffectPageDescriptor light_effect_view_WirraPro::kDescriptor = wirra_descriptor(restoring(
    device_descriptor(8, "light_effect_view_WirraPro", &make_device_page_picture<WirraPro_view, wirrapro_page_picture>,
                      kWirraRows, kWirraHosted, kWirraRules, kHeadsetColours),
    kRestoresWirra));
light_effect_view_WirraPro::light_effect_view_WirraPro(QWidget *parent) : light_effect_view(kDescriptor, parent) {}

void light_effect_view_kvrdisk::set_disk_view(bool first)
{
    if (auto *view = qobject_cast<device_page_picture *>(picture()))
        if (auto *desk = qobject_cast<kvrdisk_view *>(view->picture()))
            desk->set_disk_view(first);
}

} // namespace kv::pages
