#include "core/GameStatus.h"

void GameStatus::Awake() {
    eng::LatestInstance<GameStatus>::Awake();
    // There is no editor in this build: the optimisation is always on.
    optimize = true;
}
