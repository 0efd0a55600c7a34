/*
 * Supplies the music computes with level readings, from an analyser on the backend set for the
 * process or from a silent source.
 */
#include "lighting/effects/music/music_audio.h"

#include <atomic>

namespace kv::effects {

namespace {

std::atomic<kv::AudioBackend *> g_backend{nullptr};

class AnalyserLevels : public MusicLevelSource {
public:
    explicit AnalyserLevels(kv::AudioBackend &backend) : analyser_(backend) {}
    kv::VolumeLevels levels() override { return analyser_.UpdateVolumeArray(); }

private:
    kv::ComputerVolume analyser_;
};

class Silence : public MusicLevelSource {
public:
    kv::VolumeLevels levels() override { return {}; }
};

} // namespace

void setMusicAudioBackend(kv::AudioBackend *backend) { g_backend.store(backend); }

std::unique_ptr<MusicLevelSource> makeAnalyserLevelSource()
{
    // The choice is made once per source: one made while no backend is set stays silent even if a
    // backend is set later.
    if (kv::AudioBackend *backend = g_backend.load())
        return std::make_unique<AnalyserLevels>(*backend);
    return std::make_unique<Silence>();
}

} // namespace kv::effects
