#include "scenes/SeaScene.h"

#include "core/GameCheck.h"
#include "core/GameStatus.h"
#include "engine/Assets.h"
#include "engine/Camera.h"
#include "engine/SpriteRenderer.h"
#include "engine/Log.h"
#include "engine/World.h"

namespace {
void Backdrop(eng::Scene& scene, int area) {
    auto* camObj = scene.CreateObject("Main Camera");
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->SetOrthographicSize(9.6f);
    cam->SetBackgroundColor(eng::Color(0.45f, 0.78f, 0.92f));
    camObj->transform().SetPosition({0, 0, -10});

    struct Layer {
        const char* picture;
        float y;
        int order;
    } layers[] = {{"sky", 5.6f, -30}, {"sea_surface", -4.8f, -20}};
    for (auto& l : layers) {
        auto sprite = eng::Assets::LoadSprite(fmt::format("Image/scene/{0}/{1}", area, l.picture));
        if (!sprite) continue;
        auto* go = scene.CreateObject(l.picture);
        go->transform().SetPosition({0, l.y, 0});
        auto* r = go->AddComponent<eng::SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingOrder(l.order);
    }
    if (auto boat = eng::Assets::LoadSprite("Image/scene/boat_1")) {
        auto* go = scene.CreateObject("Boat");
        go->transform().SetPosition({0, 2.2f, 0});
        auto* r = go->AddComponent<eng::SpriteRenderer>();
        r->SetSprite(boat);
    }
}
}  // namespace

void SeaScene::Build(eng::Scene& scene, int area) {
    scene.CreateObject("GameStatus")->AddComponent<GameStatus>();
    scene.CreateObject("GameCheck")->AddComponent<GameCheck>();
    Backdrop(scene, area);
}
