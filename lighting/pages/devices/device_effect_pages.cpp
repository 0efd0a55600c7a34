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
constexpr auto kStandRows = worded(effect_list<light_effect_view_calder_headset_stand::kType>(), 9, kRaindrop);
constexpr auto kStandHosted = hosted_panels<light_effect_view_calder_headset_stand::kType>();
constexpr auto kDeskRows = worded(effect_list<light_effect_view_CalderDesk::kType>(), 9, kRaindrop);
constexpr auto kDeskHosted = hosted_panels<light_effect_view_CalderDesk::kType>();
constexpr auto kHeadsetRows = effect_list<light_effect_view_CalderHeadset::kType>();
constexpr auto kHeadsetHosted = hosted_panels<light_effect_view_CalderHeadset::kType>();
constexpr auto kHeadsetStandRows = worded(effect_list<light_effect_view_headsetstand::kType>(), 9, kRaindrop);
constexpr auto kHeadsetStandHosted = hosted_panels<light_effect_view_headsetstand::kType>();
constexpr auto kDiskRows = effect_list<light_effect_view_kvrdisk::kType>();
constexpr auto kDiskHosted = hosted_panels<light_effect_view_kvrdisk::kType>();
// The plain pad also holds a Flash and a Wave panel that no entry shows.
constexpr auto kMousepadRows = effect_list<light_effect_view_mousepad::kType>();
constexpr auto kMousepadHosted = hosted_panels<light_effect_view_mousepad::kType, 0, mode_ids(2, 3)>();

// The three-zone pads list neither the spiral rainbow nor the snake marquee
// of their set; the edge-zone pad still holds those panels.
constexpr uint32_t kZoneLeftOut = left_out(EffectSet{K::Gyrate, K::Marquee});
constexpr const char *kBlink = QT_TR_NOOP("Blink");
constexpr auto kZoneRows = worded(effect_list<light_effect_view_ZaZivevUre::kType, kZoneLeftOut>(), 2, kBlink);
constexpr auto kZoneHosted = hosted_panels<light_effect_view_ZaZivevUre::kType, kZoneLeftOut>();
constexpr auto kR540Rows = worded(effect_list<light_effect_view_R540mousepad::kType, kZoneLeftOut>(), 2, kBlink);
constexpr auto kR540Hosted = hosted_panels<light_effect_view_R540mousepad::kType>();

// The bungee and the large pad; a language change names the bungee's
// raindrop "Raindrop".
constexpr auto kBungeeRows = effect_list<light_effect_view_moravelBungee::kType>();
constexpr auto kBungeeHosted = hosted_panels<light_effect_view_moravelBungee::kType>();
constexpr auto kBungeeRetranslated = worded(kBungeeRows, 9, kRaindrop);
constexpr auto kLargePadRows = effect_list<light_effect_view_moravelmousepad::kType>();
// It also holds a Wave panel that no entry shows.
constexpr auto kLargePadHosted = hosted_panels<light_effect_view_moravelmousepad::kType, 0, mode_ids(3)>();

// The headset lists neither the sound control nor the temperature of its
// set, and holds the temperature's panel.
constexpr uint32_t kWirraLeftOut = left_out(EffectSet{K::Cpu, K::Music});
constexpr auto kWirraRows = effect_list<light_effect_view_WirraPro::kType, kWirraLeftOut>();
constexpr auto kWirraHosted = hosted_panels<light_effect_view_WirraPro::kType, kWirraLeftOut, mode_ids(12)>();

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

// Every row names each value, in one order: the cover's height, the drag's
// rows, whether a chosen pattern is passed on under every effect, the cover
// rule, whether choosing a pattern lays the cover, whether a typed colour
// reaches the panels and the selected stop, and the lower band.
// clang-format off
// The stands; the desk's panel covers as its reference page's does: a
// pattern chosen (the first load's included) leaves the Static colour panel
// usable.
constexpr ColourPanelRules kStandColours = ColourRules(kField, kBaseBarHandle).coverHeight(kCover).dragTop(kStopRows).passesAlways(false).cover(CoverRule::EffectAndRow).selectionLaysCover(false).typedReachesPanels(true).typedReachesStop(true).darkBand(false);
constexpr ColourPanelRules kHeadsetColours = ColourRules(kField2, kBaseBarHandle).coverHeight(kCover).dragTop(kStopRows).passesAlways(true).cover(CoverRule::RowOnly).selectionLaysCover(false).typedReachesPanels(false).typedReachesStop(false).darkBand(false);
constexpr ColourPanelRules kDiskColours = ColourRules(kField, kBarHandle).coverHeight(kCover).dragTop(kStopRows).passesAlways(true).cover(CoverRule::None).selectionLaysCover(false).typedReachesPanels(true).typedReachesStop(false).darkBand(false);
constexpr ColourPanelRules kZoneColours = ColourRules(kField, kBarHandle).coverHeight(kCover).dragTop(kTallRows).passesAlways(true).cover(CoverRule::None).selectionLaysCover(false).typedReachesPanels(true).typedReachesStop(false).darkBand(true);
constexpr ColourPanelRules kR540Colours = ColourRules(kField, kBarHandle).coverHeight(kCover).dragTop(kTallRows).passesAlways(true).cover(CoverRule::None).selectionLaysCover(false).typedReachesPanels(true).typedReachesStop(true).darkBand(false);
constexpr ColourPanelRules kMousepadColours = ColourRules(kField, kBarHandle).coverHeight(kCover).dragTop(kTallRows).passesAlways(false).cover(CoverRule::EffectAndRow).selectionLaysCover(false).typedReachesPanels(true).typedReachesStop(false).darkBand(false);
constexpr ColourPanelRules kBungeeColours = ColourRules(kField, kBarHandle).coverHeight(kCover).dragTop(kTallRows).passesAlways(false).cover(CoverRule::EffectAndRow).selectionLaysCover(false).typedReachesPanels(true).typedReachesStop(true).darkBand(false);
constexpr ColourPanelRules kLargePadColours = ColourRules(kField, kBarHandle).coverHeight(kTallCover).dragTop(kTallRows).passesAlways(false).cover(CoverRule::EffectAndRow).selectionLaysCover(false).typedReachesPanels(true).typedReachesStop(true).darkBand(false);
// clang-format on

// What every device page shares: every zone of the picture takes a custom
// colour and there is no edge beyond it (the boundaries' defaults), an id
// without a row selects row 0, the picture 120 px right, the Sound Control
// restorer shows the stored mode.
constexpr PageDescriptor device_page(int type, const char *context)
{
    return PageDescriptor(type, context).unknownIdSelectsItself(false).pictureX(120).musicRestoresMode(true);
}

} // namespace

void log_mode_slot(const char *slot, FieldValue value)
{
    qDebug().nospace() << slot << "() " << field_name(value.field) << " " << value.value;
}

// One page a row: its class, then its descriptor's values by name after the
// shared device_page(...) start.
#define KV_DEFINE_DEVICE_EFFECT_PAGE(Name, ...)                                                                      \
    const EffectPageDescriptor Name::kDescriptor = device_page(Name::kType, #Name) __VA_ARGS__;                      \
    Name::Name(const kv::Session &session, QWidget *parent) : light_effect_view(session, kDescriptor, parent) {}

// clang-format off
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_calder_headset_stand,
    .picture(&make_device_page_picture<calder_headset_stand_view>).listRows(kStandRows).hostedPanels(kStandHosted)
    .restoredIds(kRestoresWithFlash).device(kStandRules).colourRules(kStandColours))
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_CalderDesk,
    .picture(&make_device_page_picture<keyboard_CalderDesk_view>).listRows(kDeskRows).hostedPanels(kDeskHosted)
    .restoredIds(kRestoresDesk).device(kStandRules).colourRules(kStandColours))
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_CalderHeadset,
    .picture(&make_device_page_picture<Calder_headset_view>).listRows(kHeadsetRows).hostedPanels(kHeadsetHosted)
    .restoredIds(kRestoresHeadset).device(kHeadsetRules).colourRules(kHeadsetColours))
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_headsetstand,
    .picture(&make_device_page_picture<headsetstand_view>).listRows(kHeadsetStandRows).hostedPanels(kHeadsetStandHosted)
    .restoredIds(kRestoresNoFlash).device(kHeadsetStandRules).colourRules(kStandColours))
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_kvrdisk,
    .picture(&make_device_page_picture<kvrdisk_view>).listRows(kDiskRows).hostedPanels(kDiskHosted)
    .restoredIds(kRestoresNoFlash).device(kDiskRules).colourRules(kDiskColours))
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_ZaZivevUre,
    .picture(&make_device_page_picture<keyboard_ZaZivevUre_view>).listRows(kZoneRows).hostedPanels(kZoneHosted)
    .restoredIds(kRestoresZones).device(kZoneRules).colourRules(kZoneColours))
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_R540mousepad,
    .picture(&make_device_page_picture<keyboard_R540mousepad_view>).listRows(kR540Rows).hostedPanels(kR540Hosted)
    .restoredIds(kRestoresZones).device(kR540Rules).colourRules(kR540Colours))
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_mousepad,
    .picture(&make_device_page_picture<keyboard_mousepad_view>).listRows(kMousepadRows).hostedPanels(kMousepadHosted)
    .restoredIds(kRestoresNoFlash).device(kMousepadRules).colourRules(kMousepadColours))
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_moravelBungee,
    .picture(&make_device_page_picture<keyboard_moravelBungee_view>).listRows(kBungeeRows).hostedPanels(kBungeeHosted)
    .restoredIds(kRestoresWithFlash).device(kBungeeRules).colourRules(kBungeeColours))
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_moravelmousepad,
    .picture(&make_device_page_picture<keyboard_moravelmousepad_view>).listRows(kLargePadRows).hostedPanels(kLargePadHosted)
    .restoredIds(kRestoresWithFlash).device(kLargePadRules).colourRules(kLargePadColours))
// A language change restyles its buttons.
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_WirraPro,
    .picture(&make_device_page_picture<WirraPro_view, wirrapro_page_picture>).listRows(kWirraRows).hostedPanels(kWirraHosted)
    .restoredIds(kRestoresWirra).device(kWirraRules).colourRules(kHeadsetColours).styledButtons(true))
// clang-format on

#undef KV_DEFINE_DEVICE_EFFECT_PAGE

void light_effect_view_kvrdisk::set_disk_view(bool first)
{
    if (auto *view = qobject_cast<device_page_picture *>(picture()))
        if (auto *desk = qobject_cast<kvrdisk_view *>(view->picture()))
            desk->set_disk_view(first);
}

} // namespace kv::pages
