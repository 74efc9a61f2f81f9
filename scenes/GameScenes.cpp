#include "scenes/GameScenes.h"

#include "core/AreaManager.h"
#include "engine/World.h"
#include "scenes/LoadingScene.h"
#include "scenes/SeaScene.h"

void GameScenes::RegisterAll(eng::World& world) {
    world.RegisterScene(LoadingScene::kName, 0, LoadingScene::Build);
    for (int area = 0; area < kAreas; ++area)
        world.RegisterScene(AreaManager::SceneName(area), 1 + area,
                            [area](eng::Scene& scene) { SeaScene::Build(scene, area); });
}
