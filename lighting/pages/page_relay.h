#pragma once
// The lighting page's relay to the current type's effect page and its device
// picture: it runs the page steps (page_steps.h), passes the hub's state on
// to the page that shows it, and paints the picture colours the command
// objects report. It keeps no lighting record; what it shows comes with each
// call.
//
// Threads: GUI thread only.
#include "lighting/pages/light_cmd_port.h"
#include "lighting/pages/light_effect_page.h"
#include "lighting/pages/light_effect_settings.h"
#include "lighting/pages/page_steps.h"
#include "lighting/pages/picture_pace.h"

#include "core/session.h"

#include <QRgb>
#include <QVector>

#include <array>
#include <functional>

namespace kv::pages {

class page_relay {
public:
    using PageOf = std::function<light_effect_page *(int type)>;
    using CmdOf = std::function<light_cmd_port *(int type)>;
    using LedColours = kv::effects::LedColours;

    page_relay(PageOf pages, CmdOf cmds, kv::Session session);

    // What a run of steps works on: the type whose page and picture it paints,
    // the colour of Picture and EdgePicture, the colour Show shows, the
    // customised colours Custom paints, and the caller's own steps
    // (EdgeLedsBlack, LedsBlack, Flag), handed back in order.
    struct StepInputs {
        int type = -1;
        LightColour colour{};
        LightColour shown{};
        const LedColours *customised = nullptr;
        std::function<void(PageStep)> own;
    };
    void run(const PageSteps &steps, const StepInputs &in);

    // Frames paint the current type's picture.
    bool effect_applied_flag = true;

    // ---- the current type's page
    void keyboard_view_light_change_all_color(int type, int r, int g, int b, int alpha);
    void keyboard_view_light_change_outside_color(int r, int g, int b, int alpha);
    void keyboard_view_set_light_can_touch(bool on);
    void light_effect_view_light_set_color_window(bool show);
    void light_effect_view_light_set_pattern_show(bool show);
    void light_effect_view_light_set_effect_control_count(int type, int id);
    // A pattern index outside the saved patterns is logged and dropped.
    void light_effect_view_light_change_pattern_cpountb_by_socker(int index);
    void light_effect_view_light_reload_pattern();
    void light_effect_view_change_color_init(int r, int g, int b);
    void light_effect_fist_load();
    void set_led_reset();
    void change_language();
    // The desk page's first (or second) picture, on a type that shows one.
    void change_device_picture(bool first);
    // The panel of a mode id on the current type's page, showing the
    // settings, when that page shows the panel (page_shows_panel); the sound
    // control's panel also takes the colours.
    void light_effect_view_light_set_effect_view(int modeId, const EffectRecord &settings, const ColourSet &music);

    // ---- the current type's picture
    void sand_to_keyboard_inside_view_color_function(int r, int g, int b);
    void sand_to_keyboard_outside_view_color_function(int r, int g, int b);
    void sand_to_keyboard_view_color_function(int led, int r, int g, int b);
    // The customised colours on the picture, LED by LED while frames paint it.
    void set_customized_keyboard_view(const LedColours &colours);
    // The colours a command object reports for its picture.
    void picture_colours_report(int type, const kv::effects::PictureFrame &colours);
    // A page shown again: the colours last sent to its device go back on its
    // picture and frames repaint it again (the restore previews as a choice does).
    void show_device_colours(int type);
    // The device's current frame is asked for; its colours are painted when they come.
    void ask_for_current_frame(int type);

    light_effect_page *page(int type) const { return m_pages(type); }
    light_effect_page *current_page() const { return m_pages(current_type()); }
    int current_type() const { return m_session.shown_type(); }
    bool is_current(int type) const { return type == current_type(); }

private:
    // The paced frames' colours on the current page's picture.
    void paint_paced();

    PageOf m_pages;
    CmdOf m_cmds;
    kv::Session m_session;
    // Per type, the colour each picture slot was last sent, indexed by slot
    // (0, which has no alpha: never sent). An array, so a frame stores its
    // colours without a lookup or an allocation per LED.
    std::array<QVector<QRgb>, kSettingTypes> m_sentColours{};
    // A page just shown: the device's next picture colours are painted
    // whatever the restore's preview left.
    std::array<bool, kSettingTypes> m_awaitingColours{};
    // Which reported frames the current type's picture is painted with.
    PicturePace m_pace;
};

} // namespace kv::pages
