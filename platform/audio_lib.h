#pragma once
// The default audio output's volume, mute and format: the seam through which
// the second-series headset's volume is set and read. The program's
// implementation talks to the sound server; tests hand in fakes.
//
// Every call returns at once.
#include <optional>

namespace kv {

struct AudioFormat {
    int bitsPerSample = 0;
    int sampleRate = 0;
};

class AudioLib
{
public:
    virtual ~AudioLib() = default;
    // Master volume of the default output, 0..100 percent; false when there
    // is no output.
    virtual bool SetVolume(int percent) = 0;
    // Nothing when there is no output.
    virtual std::optional<int> GetVolume() = 0;
    virtual std::optional<bool> GetMute() = 0;
    virtual std::optional<AudioFormat> GetFormat() = 0;
};

} // namespace kv
