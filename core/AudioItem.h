#pragma once
// One clip a sound manager can play, with its own loudness factor.
#include <memory>

#include "engine/audio/AudioClip.h"

struct AudioItem {
    // Its name (the clip's asset name) is what the game asks for.
    std::shared_ptr<eng::AudioClip> clip;
    // Multiplies the player's volume for this clip.
    float ratio = 1;
};
