#pragma once
// What a command object reported to the device's picture: every LED of every
// frame in order, and the number of frames it came in.
#include "lighting/commands/light_control_cmd_base.h"

#include <QMetaObject>
#include <QVector>

namespace kv::commands::test {

class PictureSpy {
public:
    explicit PictureSpy(light_control_cmd_base *cmd)
        : m_connection(QObject::connect(&cmd->picture(), &PictureReports::sand_to_keyboard_view_colors,
                                        [this](const kv::effects::PictureFrame &f) {
                                            ++frames;
                                            leds += f.leds;
                                        }))
    {
    }
    ~PictureSpy() { QObject::disconnect(m_connection); }
    PictureSpy(const PictureSpy &) = delete;
    PictureSpy &operator=(const PictureSpy &) = delete;

    void clear()
    {
        frames = 0;
        leds.clear();
    }

    int frames = 0;
    QVector<kv::effects::PictureColour> leds;

private:
    QMetaObject::Connection m_connection;
};

} // namespace kv::commands::test
