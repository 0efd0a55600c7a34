// The random effect colour and the generator behind it. The generator is an
// interface so tests can script it; the program uses the clock-seeded one.
#pragma once

#include <memory>
#include <random>

namespace kv::effects {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Seeds the generator before a pick (the program: from the wall clock).
    virtual void reseed() = 0;
    // A value in 0 .. bound - 1.
    virtual int bounded(int bound) = 0;
};

// Seeds with second x 1000 + millisecond of the current time at every reseed.
class ClockSeededRandom : public RandomSource {
public:
    void reseed() override;
    int bounded(int bound) override;

private:
    std::mt19937 engine_;
};

std::unique_ptr<RandomSource> makeDefaultRandom();

struct EffectColour {
    int r;
    int g;
    int b;
};

// Selector 0, 1 or 2 puts red, green or blue at 255; the other two channels
// are values 0..254, in channel order. `discards` draws are thrown away after
// the reseed (the snake marquee discards one).
EffectColour randomEffectColour(RandomSource &random, int discards = 0);

// Puts a random effect colour into r, g, b.
void takeRandomColour(RandomSource &random, int &r, int &g, int &b);
// Mode 0 keeps the given colour; every other mode takes a random one.
void takeModeColour(int mode, int r, int g, int b, int &outR, int &outG, int &outB, RandomSource &random);

} // namespace kv::effects
