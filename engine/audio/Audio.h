#pragma once
// The sound device: SDL_mixer in the window build, a null device that plays nothing headless.
// Every play is recorded, so tests can ask which clips played, how loud and whether looped.
//
// Sounds are played by AudioSource components (engine/audio/AudioSource.h) from AudioClips
// (engine/audio/AudioClip.h). Until Init is called the null device is used.
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace eng::Audio {

enum class Backend {
    Auto,  // SDL_mixer, except headless (SDL_AUDIODRIVER=dummy): the null device
    Sdl,   // SDL_mixer even on the dummy driver; the null device (and a warning) if it cannot open
    Null,
};

// Replaces the current device (sounds playing on it stop).
void Init(Backend backend = Backend::Auto);
void Shutdown();
// Sdl or Null: the device in use.
Backend Current();

struct PlayedSound {
    std::string clip;  // clip name
    float volume;      // the source's volume times the one-shot scale
    bool muted;
    bool loop;
    bool oneShot;  // PlayOneShot (overlapping) rather than Play
    double time;   // real seconds of the current world when it started (0 without a world)
};
// The latest plays, oldest first (the record keeps the last 4096).
std::vector<PlayedSound> PlayedLog();
void ClearPlayedLog();

}  // namespace eng::Audio
