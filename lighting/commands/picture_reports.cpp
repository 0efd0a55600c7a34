/*
 * Decides whether a device's colours belong on the on-screen picture, and can have the current
 * ones reported again. The sender gets shown() as its test for a refresh, while the picture's
 * colour bar goes directly to the wave or spiral controller.
 */
#include "lighting/commands/picture_reports.h"

#include "lighting/commands/effect_host.h"
#include "lighting/commands/frame_sender.h"

#include "lighting/effects/gyrate/light_gyrate_cmd.h"
#include "lighting/effects/wave/light_wave_cmd.h"
#include "core/device_traits.h"

namespace kv::commands {

PictureReports::PictureReports(const CommandDescriptor &desc, const DeviceContextCell &context, FrameSender &sender,
                               const EffectHost &effects, QObject *parent)
    : QObject(parent), m_desc(desc), m_context(context), m_sender(sender), m_effects(effects)
{
}

bool PictureReports::shown() const
{
    const kv_catalogue::DeviceTraits *t = kv_catalogue::device_traits(m_desc.deviceType);
    // One copy of the context serves both tests below, so the visibility and the shown type belong
    // to the same moment.
    const DeviceContext context = m_context.get();
    return t && t->reportsPicture && context.pictureOnScreen && context.shownType == m_desc.pictureType;
}

void PictureReports::refresh()
{
    // The test is passed as a callable, not as a result, so the sender can evaluate it when it
    // needs the answer.
    m_sender.refresh_picture([this] { return shown(); });
}

void PictureReports::set_color_select_btn_rgb_array(int effect, const kv::effects::ColourStops &stops)
{
    if (effect == 2) {
        // The cast is unchecked and relies on the host keeping a light_wave_cmd under Wave.
        // Without such a controller the call does nothing.
        if (auto *wave = static_cast<light_wave_cmd *>(m_effects.effect(EffectKind::Wave)))
            wave->set_keyboard_view_color(stops);
    }
    if (effect == 3) {
        if (auto *gyrate = static_cast<light_gyrate_cmd *>(m_effects.effect(EffectKind::Gyrate)))
            gyrate->set_keyboard_view_color(stops);
    }
}

} // namespace kv::commands
