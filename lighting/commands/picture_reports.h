#pragma once
// The picture reports of a command object: the colours a sent frame reports
// to the on-screen picture, while the picture is current and only for a model
// whose traits row reports picture colours, the current frame's colours
// reported again with no report to the device, and the colour bar of the
// wave's and the spiral's picture.
//
// Threads: the reports are emitted on the object's thread, where the frames
// are sent (the port connects them directly); the colour bar is set on the GUI
// thread, where the controllers live.
#include "lighting/commands/command_descriptor.h"
#include "lighting/commands/device_context.h"

#include "lighting/effects/framework/effect_types.h"

#include <QObject>

namespace kv::commands {

class EffectHost;
class FrameSender;

class PictureReports : public QObject {
    Q_OBJECT
public:
    // The descriptor, the context, the sender and the host outlive the
    // reports.
    PictureReports(const CommandDescriptor &desc, const DeviceContextCell &context, FrameSender &sender,
                   const EffectHost &effects, QObject *parent = nullptr);

    // The model's picture is current and the model reports picture colours.
    bool shown() const;
    // The picture colours of the current frame, sent to the picture as a
    // sent frame's are, with no report to the device (the picture came into
    // view).
    void refresh();
    // The colours of a frame just sent; own thread.
    void report(const kv::effects::PictureFrame &colours) { emit sand_to_keyboard_view_colors(colours); }
    // The on-screen picture's colour bar of effect 2 (wave) or 3 (spiral);
    // the device's colours do not change, any other effect does nothing.
    void set_color_select_btn_rgb_array(int effect, const kv::effects::ColourStops &stops);

signals:
    // The picture colours of a sent frame, once per frame while it is shown.
    void sand_to_keyboard_view_colors(const kv::effects::PictureFrame &colours);

private:
    const CommandDescriptor &m_desc;
    const DeviceContextCell &m_context;
    FrameSender &m_sender;
    const EffectHost &m_effects;
};

} // namespace kv::commands
