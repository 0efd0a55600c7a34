// The process's one capture backend for the analysers. The application sets
// it once at start-up, before any command object exists, and keeps it alive
// for the whole run; without one the analysers read silence.
#pragma once

#include "lighting/effects/music/music_compute.h"

namespace kv {
class AudioBackend;
}

namespace kv::effects {

void setMusicAudioBackend(kv::AudioBackend *backend);

// An analyser on the process backend, or silence when there is none.
std::unique_ptr<MusicLevelSource> makeAnalyserLevelSource();

} // namespace kv::effects
