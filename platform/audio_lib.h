#pragma once
// The system's playback volume, mute and output format, for the headset
// pages: the default output as it was when the object was made.
namespace kv {

class AudioLib
{
public:
    virtual ~AudioLib() = default;
    // Sets every channel of the output to `percent` (0..100); 0 when asked.
    virtual long SetVolume(int percent) = 0;
    // The volume in percent, truncated; unchanged without an output.
    virtual void GetVolume(int *percent) = 0;
    // 0 and the mute state; nonzero and unchanged without an output.
    virtual long GetMute(bool *muted) = 0;
    // Bits per sample and samples per second; unchanged without an output.
    virtual void GetFormat(int *bitsPerSample, int *samplesPerSecond) = 0;
};

} // namespace kv
