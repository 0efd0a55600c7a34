// A stand-in for a device command object: the colour slots the controllers
// are wired to, an LED frame of a fixed size that drops indices outside it,
// and a record of every call. Wired the way a command object's second-stage
// initialisation wires its controllers: direct connections.
#pragma once

#include "lighting/effects/framework/effect_controller.h"

#include <QMutex>
#include <QObject>
#include <QVector>

#include <array>

namespace kv::effects::test {

// No Q_OBJECT: the slots are plain members connected by pointer.
class RecordingCommandObject : public QObject {
public:
    explicit RecordingCommandObject(int frameSlots) : r(frameSlots), g(frameSlots), b(frameSlots) {}

    // Any controller: its per-LED signals, plus the fan colour signal when
    // the controller has one (pulse, flash, static).
    template <class Controller>
    void wire(Controller *c)
    {
        connect(c, &EffectController::cmd_change_signle_color, this,
                &RecordingCommandObject::cmd_change_signle_color_function, Qt::DirectConnection);
        connect(c, &EffectController::cmd_change_signle_color_outside, this,
                &RecordingCommandObject::outside_cmd_change_signle_color_function, Qt::DirectConnection);
        if constexpr (HasFan<Controller>::value)
            connect(c, &Controller::cmd_change_wirra_all_color, this,
                    &RecordingCommandObject::connect_cmd_sand_cmd_wirra_full_function, Qt::DirectConnection);
    }

    QVector<int> r, g, b;
    int stored = 0;
    int droppedIndices = 0;
    QVector<QVector<int>> fanColours;

public:
    void cmd_change_signle_color_function(int led, int red, int green, int blue) { store(led, red, green, blue); }
    void outside_cmd_change_signle_color_function(int led, int red, int green, int blue)
    {
        store(led, red, green, blue);
    }
    void connect_cmd_sand_cmd_wirra_full_function(int red, int green, int blue)
    {
        fanColours.append({red, green, blue});
    }

private:
    template <class T, class = void>
    struct HasFan : std::false_type {};
    template <class T>
    struct HasFan<T, std::void_t<decltype(&T::cmd_change_wirra_all_color)>> : std::true_type {};

    void store(int led, int red, int green, int blue)
    {
        QMutexLocker lock(&mutex_);
        if (led < 0 || led >= r.size()) {
            ++droppedIndices;
            return;
        }
        r[led] = red;
        g[led] = green;
        b[led] = blue;
        ++stored;
    }
    QMutex mutex_;
};

} // namespace kv::effects::test
