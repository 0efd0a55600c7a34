#pragma once
// What a parameter panel reports: one field of its effect's settings and the
// value the user gave it. The page adds the mode id of the panel that
// changed and its own device type (PanelValue) and hands it to the lighting
// page, which keeps it in that type's record of the mode id.
#include <QMetaType>

namespace kv::pages {

enum class EffectField {
    Mode,       // the effect's sub-mode (the first option row)
    Mode2,      // its direction (the second option row)
    Speed,      // speed level 0..4
    Brightness, // brightness level 0..4
    Sync,       // the fan link: 0 off, else on
    ColourSlot, // the colour of slot 0..5 takes the page's current colour
};
inline constexpr int kEffectFieldCount = int(EffectField::ColourSlot) + 1;

// One field and its value, as a panel reports it.
struct FieldValue {
    EffectField field;
    int value;
    bool operator==(const FieldValue &o) const { return field == o.field && value == o.value; }
    bool operator!=(const FieldValue &o) const { return !(*this == o); }
};

// A panel's value with the device type of its page and the mode id of the
// panel that reported it: the record it goes to.
struct PanelValue {
    int type;
    int modeId;
    EffectField field;
    int value;
    bool operator==(const PanelValue &o) const
    {
        return type == o.type && modeId == o.modeId && field == o.field && value == o.value;
    }
    bool operator!=(const PanelValue &o) const { return !(*this == o); }
};

// The stored values a panel shows on a restore, each on the widget the
// panel has for it (the first option row, the direction row, the speed and
// the brightness slider); the panel's field table says which it has.
struct PanelLevels {
    int mode = 0;
    int mode2 = 0;
    int speed = 0;
    int bir = 0;
};

// The field's name in logs.
constexpr const char *field_name(EffectField field)
{
    switch (field) {
    case EffectField::Mode: return "mode";
    case EffectField::Mode2: return "mode2";
    case EffectField::Speed: return "speed";
    case EffectField::Brightness: return "brightness";
    case EffectField::Sync: return "sync";
    case EffectField::ColourSlot: return "colour slot";
    }
    return "?";
}

} // namespace kv::pages

Q_DECLARE_METATYPE(kv::pages::FieldValue)
Q_DECLARE_METATYPE(kv::pages::PanelValue)
