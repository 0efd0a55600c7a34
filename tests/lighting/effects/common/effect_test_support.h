// Shared by the effect suites: a scripted random source and a recorder of
// what a controller hands to its command object.
#pragma once

#include "core/device_models.h"
#include "lighting/effects/framework/effect_controller.h"
#include "lighting/effects/framework/effect_random.h"

#include <QObject>
#include <QVector>

#include <deque>
#include <memory>
#include <vector>

namespace kv::effects::test {

// Returns the queued values in order (each taken modulo the bound); 0 once
// the queue is empty. Counts reseeds.
class ScriptedRandom : public RandomSource {
public:
    struct Shared {
        std::deque<int> values;
        int reseeds = 0;
        int draws = 0;
    };
    explicit ScriptedRandom(std::shared_ptr<Shared> shared) : shared_(std::move(shared)) {}
    void reseed() override { ++shared_->reseeds; }
    int bounded(int bound) override
    {
        ++shared_->draws;
        if (shared_->values.empty() || bound <= 0)
            return 0;
        const int v = shared_->values.front();
        shared_->values.pop_front();
        return v % bound;
    }

private:
    std::shared_ptr<Shared> shared_;
};

// For frames that draw nothing at random: every draw is 0.
struct NoRandom : RandomSource {
    void reseed() override {}
    int bounded(int) override { return 0; }
};

// Installs a scripted source into a computer and returns its script.
inline std::shared_ptr<ScriptedRandom::Shared> scriptRandom(FrameComputerBase *computer)
{
    auto shared = std::make_shared<ScriptedRandom::Shared>();
    computer->setRandomSource(std::make_unique<ScriptedRandom>(shared));
    return shared;
}

// Queues one random colour pick: selector then the two other channels.
inline void queueColour(ScriptedRandom::Shared &s, int selector, int first, int second)
{
    s.values.push_back(selector);
    s.values.push_back(first);
    s.values.push_back(second);
}

// What a command object would receive, by direct connection.
struct Received {
    QVector<LedColour> main;
    QVector<LedColour> edge;
    QVector<LedColour> fan; // led = -1
    int frames = 0;

    void connectTo(EffectController *c)
    {
        QObject::connect(c, &EffectController::cmd_change_signle_color, c,
                         [this](int led, int r, int g, int b) { main.append({led, r, g, b}); }, Qt::DirectConnection);
        QObject::connect(c, &EffectController::cmd_change_signle_color_outside, c,
                         [this](int led, int r, int g, int b) { edge.append({led, r, g, b}); }, Qt::DirectConnection);
        QObject::connect(c, &EffectController::frame_ready, c, [this](const LedFrame &) { ++frames; },
                         Qt::DirectConnection);
    }
    void clear() { *this = Received{}; }
};

inline bool allLeds(const LedFrame &f, int count, int r, int g, int b)
{
    if (f.leds.size() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!(f.leds[i] == LedColour{i, r, g, b}))
            return false;
    }
    return true;
}

inline QVector<int> ledsOf(const LedFrame &f)
{
    QVector<int> v;
    for (const LedColour &c : f.leds)
        v.append(c.led);
    return v;
}

// The type and every other model whose row names its LED maps
// (kv_catalogue::led_maps_of): what a case holds for that type's LEDs holds
// for each of them.
inline std::vector<int> drawersOfMaps(int type)
{
    std::vector<int> types{type};
    for (int t = kv_catalogue::kFirstType; t < kv_catalogue::kTypeCount; ++t)
        if (t != type && kv_catalogue::led_maps_of(t) == type)
            types.push_back(t);
    return types;
}

} // namespace kv::effects::test
