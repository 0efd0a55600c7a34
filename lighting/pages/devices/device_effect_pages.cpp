#include "lighting/pages/devices/device_effect_pages.h"

#include "lighting/pages/devices/device_colour_rows.h"
#include "lighting/pages/devices/device_page_picture.h"
#include "pictures/devices/device_views.h"

#include <QtGlobal>

namespace kv::pages {

namespace {

// The texts are the program's own, "Randrop", "Blink" and the two blanks of
// "Sound  Control" included; each page translates them in its own context.
const EffectListRow kStandRows[] = {
    {QT_TR_NOOP("Static"), 0},          {QT_TR_NOOP("Pulse"), 1},          {QT_TR_NOOP("Flash"), 2},
    {QT_TR_NOOP("Spiral Rainbow"), 4},  {QT_TR_NOOP("Spectrum Cycling"), 5}, {QT_TR_NOOP("Raindrop"), 9},
    {QT_TR_NOOP("Snake Marquee"), 10},  {QT_TR_NOOP("Sound  Control"), 11}, {QT_TR_NOOP("System Temperature"), 12},
};
const int kStandHosted[] = {0, 1, 2, 4, 5, 9, 10, 11, 12};

const EffectListRow kDeskRows[] = {
    {QT_TR_NOOP("Static"), 0},         {QT_TR_NOOP("Pulse"), 1},            {QT_TR_NOOP("Flash"), 2},
    {QT_TR_NOOP("Spiral Rainbow"), 4}, {QT_TR_NOOP("Spectrum Cycling"), 5}, {QT_TR_NOOP("Raindrop"), 9},
    {QT_TR_NOOP("Snake Marquee"), 10}, {QT_TR_NOOP("System Temperature"), 12},
};
const int kDeskHosted[] = {0, 1, 2, 4, 5, 9, 10, 12};

const EffectListRow kHeadsetRows[] = {
    {QT_TR_NOOP("Static"), 0},         {QT_TR_NOOP("Pulse"), 1},            {QT_TR_NOOP("Flash"), 2},
    {QT_TR_NOOP("Spiral Rainbow"), 4}, {QT_TR_NOOP("Spectrum Cycling"), 5}, {QT_TR_NOOP("Randrop"), 9},
    {QT_TR_NOOP("Snake Marquee"), 10}, {QT_TR_NOOP("System Temperature"), 12},
};
const int kHeadsetHosted[] = {0, 1, 2, 5, 9, 4, 10, 12};

const EffectListRow kHeadsetStandRows[] = {
    {QT_TR_NOOP("Static"), 0},          {QT_TR_NOOP("Pulse"), 1},          {QT_TR_NOOP("Spiral Rainbow"), 4},
    {QT_TR_NOOP("Spectrum Cycling"), 5}, {QT_TR_NOOP("Raindrop"), 9},       {QT_TR_NOOP("Snake Marquee"), 10},
    {QT_TR_NOOP("Sound  Control"), 11}, {QT_TR_NOOP("System Temperature"), 12},
};
// The desk's and the plain pad's list: the stand's with "Randrop".
const EffectListRow kDiskRows[] = {
    {QT_TR_NOOP("Static"), 0},          {QT_TR_NOOP("Pulse"), 1},          {QT_TR_NOOP("Spiral Rainbow"), 4},
    {QT_TR_NOOP("Spectrum Cycling"), 5}, {QT_TR_NOOP("Randrop"), 9},        {QT_TR_NOOP("Snake Marquee"), 10},
    {QT_TR_NOOP("Sound  Control"), 11}, {QT_TR_NOOP("System Temperature"), 12},
};
const int kHeadsetStandHosted[] = {0, 1, 4, 5, 9, 10, 11, 12};
// The plain pad also holds a Flash and a Wave panel that no row shows.
const int kMousepadHosted[] = {0, 1, 2, 3, 4, 5, 9, 10, 11, 12};

// The three-zone pads.
const EffectListRow kZoneRows[] = {
    {QT_TR_NOOP("Static"), 0},  {QT_TR_NOOP("Pulse"), 1},          {QT_TR_NOOP("Blink"), 2},
    {QT_TR_NOOP("Spectrum Cycling"), 5}, {QT_TR_NOOP("Randrop"), 9}, {QT_TR_NOOP("Sound  Control"), 11},
    {QT_TR_NOOP("System Temperature"), 12},
};
const int kZoneHosted[] = {0, 1, 2, 5, 9, 11, 12};
// The edge-zone pad also holds a Spiral Rainbow and a Snake Marquee panel that no row shows.
const int kR540Hosted[] = {0, 1, 2, 4, 5, 9, 10, 11, 12};

// The bungee and the large pad.
const EffectListRow kBungeeRows[] = {
    {QT_TR_NOOP("Static"), 0},          {QT_TR_NOOP("Pulse"), 1},          {QT_TR_NOOP("Flash"), 2},
    {QT_TR_NOOP("Spiral Rainbow"), 4},  {QT_TR_NOOP("Spectrum Cycling"), 5}, {QT_TR_NOOP("Randrop"), 9},
    {QT_TR_NOOP("Snake Marquee"), 10},  {QT_TR_NOOP("Sound  Control"), 11}, {QT_TR_NOOP("System Temperature"), 12},
};

// The effects each page restores (Sound Control with its music colours).
const int kRestoresNoFlash[] = {0, 1, 4, 5, 9, 10, 11};
const int kRestoresDesk[] = {0, 1, 2, 5, 9, 10};
const int kRestoresHeadset[] = {0, 1, 2, 4, 5, 9, 10};
const int kRestoresZones[] = {0, 1, 5, 9, 11};

template <std::size_t N>
constexpr EffectPageDescriptor restoring(EffectPageDescriptor d, const int (&ids)[N])
{
    d.restoredIds = ids;
    d.restoredCount = int(N);
    return d;
}

template <std::size_t Rows, std::size_t Hosted>
constexpr EffectPageDescriptor device_descriptor(int type, const char *context, PictureMaker picture,
                                                 const EffectListRow (&rows)[Rows], const int (&hosted)[Hosted])
{
    // Every zone of the picture takes a custom colour; there is no edge beyond it.
    EffectPageDescriptor d{type, context, picture, 1 << 30, 1 << 30, false, rows, int(Rows), hosted, int(Hosted), false};
    d.pictureX = 120;
    d.colourRules = device_colour_rules(type);
    return d;
}

} // namespace

#define KV_DEFINE_DEVICE_EFFECT_PAGE(Name, Type, View, Rows, Hosted, Restored)                                       \
    const EffectPageDescriptor Name::kDescriptor =                                                                   \
        restoring(device_descriptor(Type, #Name, &make_device_page_picture<View>, Rows, Hosted), Restored);          \
    Name::Name(QWidget *parent) : light_effect_view(kDescriptor, parent) {}

KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_calder_headset_stand, 16, calder_headset_stand_view, kStandRows,
                             kStandHosted, kRestoresNoFlash)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_CalderDesk, 19, keyboard_CalderDesk_view, kDeskRows, kDeskHosted, kRestoresDesk)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_CalderHeadset, 20, Calder_headset_view, kHeadsetRows, kHeadsetHosted, kRestoresHeadset)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_headsetstand, 3, headsetstand_view, kHeadsetStandRows,
                             kHeadsetStandHosted, kRestoresNoFlash)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_kvrdisk, 2, kvrdisk_view, kDiskRows, kHeadsetStandHosted, kRestoresNoFlash)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_ZaZivevUre, 7, keyboard_ZaZivevUre_view, kZoneRows, kZoneHosted, kRestoresZones)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_R540mousepad, 9, keyboard_R540mousepad_view, kZoneRows, kR540Hosted, kRestoresZones)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_mousepad, 4, keyboard_mousepad_view, kDiskRows, kMousepadHosted, kRestoresNoFlash)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_moravelBungee, 17, keyboard_moravelBungee_view, kBungeeRows,
                             kStandHosted, kRestoresNoFlash)
KV_DEFINE_DEVICE_EFFECT_PAGE(light_effect_view_moravelmousepad, 18, keyboard_moravelmousepad_view, kBungeeRows,
                             kMousepadHosted, kRestoresNoFlash)

#undef KV_DEFINE_DEVICE_EFFECT_PAGE

void light_effect_view_kvrdisk::set_disk_view(bool first)
{
    if (auto *view = qobject_cast<device_page_picture *>(picture()))
        if (auto *desk = qobject_cast<kvrdisk_view *>(view->picture()))
            desk->set_disk_view(first);
}

} // namespace kv::pages
