/*
 * Picks colours with one channel at 255, reseeding the source before each random pick.
 * takeModeColour goes through takeRandomColour to randomEffectColour, whose draws come in a fixed
 * order: discards, selector, then two channels.
 */
#include "lighting/effects/framework/effect_random.h"

#include <QTime>

namespace kv::effects {

namespace {
constexpr int kDiscardBound = 32768;
}

void ClockSeededRandom::reseed()
{
    const QTime now = QTime::currentTime();
    // At 12 s 345 ms the seed is 12345. Two reseeds within the same millisecond repeat the same
    // sequence.
    engine_.seed(static_cast<std::mt19937::result_type>(now.second() * 1000 + now.msec()));
}

int ClockSeededRandom::bounded(int bound)
{
    // The distribution needs an upper limit no lower than 0, which a bound of 0 or less would
    // break.
    if (bound <= 1)
        return 0;
    std::uniform_int_distribution<int> dist(0, bound - 1);
    return dist(engine_);
}

std::unique_ptr<RandomSource> makeDefaultRandom() { return std::make_unique<ClockSeededRandom>(); }

EffectColour randomEffectColour(RandomSource &random, int discards)
{
    random.reseed();
    for (int i = 0; i < discards; ++i)
        random.bounded(kDiscardBound);
    const int selector = random.bounded(3);
    const int first = random.bounded(255);
    const int second = random.bounded(255);
    // Selector 1 with draws 10 and 200 gives {10, 255, 200}.
    switch (selector) {
    case 0:
        return {255, first, second};
    case 1:
        return {first, 255, second};
    default:
        return {first, second, 255};
    }
}

void takeRandomColour(RandomSource &random, int &r, int &g, int &b)
{
    const EffectColour c = randomEffectColour(random);
    r = c.r;
    g = c.g;
    b = c.b;
}

void takeModeColour(int mode, int r, int g, int b, int &outR, int &outG, int &outB, RandomSource &random)
{
    if (mode != 0) {
        takeRandomColour(random, outR, outG, outB);
    } else {
        outR = r;
        outG = g;
        outB = b;
    }
}

} // namespace kv::effects
