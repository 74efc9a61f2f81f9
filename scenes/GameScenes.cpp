#include "scenes/GameScenes.h"

#include "core/AreaManager.h"
#include "engine/core/World.h"
#include "engine/samples/Samples.h"
#include "scenes/GalleryScene.h"
#include "scenes/HotFixScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/OrvaTestScene.h"
#include "scenes/SeaScene.h"

void GameScenes::RegisterAll(eng::World& world) {
    world.RegisterScene(LoadingScene::kName, 0, LoadingScene::Build);
    // The optional hot-update stage comes first when the settings ask for it (GameBoot).
    world.RegisterScene(HotFixScene::kName, -1, HotFixScene::Build);
    for (int area = 0; area < kAreas; ++area)
        world.RegisterScene(AreaManager::SceneName(area), 1 + area,
                            [area](eng::Scene& scene) { SeaScene::Build(scene, area); });
    // Samples: `--scene gallery` (the game's widgets and dialogs) and the engine's own.
    RegisterGalleryScene(world);
    OrvaTestScene::Register(world);
    eng::samples::RegisterSamples(world);
}
