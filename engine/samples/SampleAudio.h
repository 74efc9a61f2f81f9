#pragma once
// Sample scene of the audio: a chime made in code (a WAV in memory, no file), played by an
// AudioSource when its button is tapped, with the source's state, the clip's facts and its wave.
#include "engine/core/World.h"

namespace eng::samples {

// The clip's name, as the played-sounds record tells it.
constexpr const char* kSampleChime = "sample chime";

void BuildSampleAudio(Scene& scene);

}  // namespace eng::samples
