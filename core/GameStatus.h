#pragma once
// Shared flags of the fishing scene that the fishing loop and the screens consult.
#include "engine/core/Singleton.h"

class GameStatus : public eng::LatestInstance<GameStatus> {
public:
    static constexpr float depthometer = 0.7f;  // world units per metre
    static constexpr float horizontalLimit = 25.0f;

    // Fish and drifting debris far from the camera skip their movement while this is on.
    bool optimize = true;
    int season = 0;
    bool isFishing = false;
    bool isTakeBack = false;
    bool needHelp = false;

    void Awake() override;
};
