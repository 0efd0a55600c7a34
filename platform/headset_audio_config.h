#pragma once
// The WirraPro headset's sound settings as named properties of its playback
// (render) and recording (capture) devices. The program's implementation
// works on the headset's sink and source of the sound server; the DSP
// properties the server has no counterpart for answer "not available" (0).
// Tests hand in a recording fake. Every call returns at once.
#include <QString>

#include <array>

namespace kv {

enum class HeadsetDirection { Render = 0, Capture = 1 };

// A sound device as the configuration lists it: four ints, the second its
// kind; a render device counts only while the fourth is 1. All zero: none.
struct HeadsetAudioDevice {
    std::array<int, 4> v{};

    int kind() const { return v[1]; }
    bool active() const { return v[3] == 1; }
    bool operator==(const HeadsetAudioDevice &o) const { return v == o.v; }
};

// What one property call sets: an int or a float, and what goes with it.
struct HeadsetPropertyValue {
    enum class Type { Int, Float };
    enum class Extra { None, Int, Selector };

    Type type = Type::Int;
    int i = 0;
    float f = 0.0f;
    Extra extra = Extra::None;
    int extraInt = 0;                // Extra::Int
    std::array<int, 3> selector{};   // Extra::Selector
};

class HeadsetAudioConfig {
public:
    virtual ~HeadsetAudioConfig() = default;
    // False for the absent form: nothing is called then.
    virtual bool available() const { return true; }
    // 0 on success.
    virtual int init() = 0;
    virtual void createDeviceList() = 0;
    virtual unsigned deviceCount(HeadsetDirection direction) = 0;
    // False when there is no device at that index.
    virtual bool deviceById(HeadsetDirection direction, unsigned index, HeadsetAudioDevice &out) = 0;
    // Sets one property; the implementation's result, 0 when it is not available.
    virtual int propertyControl(const HeadsetAudioDevice &device, const QString &property,
                                const HeadsetPropertyValue &value) = 0;
};

class AbsentHeadsetAudioConfig final : public HeadsetAudioConfig {
public:
    bool available() const override { return false; }
    int init() override { return -1; }
    void createDeviceList() override {}
    unsigned deviceCount(HeadsetDirection) override { return 0; }
    bool deviceById(HeadsetDirection, unsigned, HeadsetAudioDevice &) override { return false; }
    int propertyControl(const HeadsetAudioDevice &, const QString &, const HeadsetPropertyValue &) override { return 0; }
};

} // namespace kv
