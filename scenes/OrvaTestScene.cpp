/*
 * Provides the scene for trying the SDK calls: a camera, a full-screen canvas with a message area
 * above a button grid, and the OrvaTest component that is given both. Register only files the
 * builder under the scene's name and index; the widgets are made when the builder runs.
 */
#include "scenes/OrvaTestScene.h"

#include "engine/render/Camera.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "scenes/TipsPrefab.h"
#include "scenes/UiBuild.h"
#include "sdk/bridge/HostStandIn.h"
#include "sdk/bridge/OrvaSdkController.h"
#include "sdk/bridge/OrvaTest.h"
#include "ui/Tips.h"

namespace {
void Build(eng::Scene&) {
    auto* camObject = eng::GameObject::Create("Main Camera");
    camObject->SetTag("MainCamera");
    auto* cam = camObject->AddComponent<eng::Camera>();
    cam->SetBackgroundColor(eng::Color{0.92f, 0.93f, 0.95f, 1});

    eng::GameObject* canvas = eng::UIFactory::CreateCanvas("OrvaTestCanvas")->gameObject();
    eng::GameObject* panel = UiBuild::Cover(canvas, "OrvaTest");
    UiBuild::Backdrop(panel, "Background", eng::Color{0.92f, 0.93f, 0.95f, 1});
    eng::Text* msg = UiBuild::Label(panel, "Message", "", 30, eng::Color{0.1f, 0.1f, 0.15f, 1}, {1000, 560},
                                    {0, 620}, eng::TextAnchor::UpperLeft);
    // The width follows from the grid below: 4 * 200 for the cells plus 3 * 40 for the gaps is
    // 920.
    eng::GameObject* list = UiBuild::Node(panel, "ListView", {920, 1000}, {0, -300});  // four columns exactly
    auto* grid = list->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = {200, 50};
    grid->spacing = {40, 30};
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 4;

    auto* test = panel->AddComponent<OrvaTest>();
    test->text = msg;
    test->listView = list;
    if (HostStandIn::Active())
        test->gid = OrvaSdkController::GidOf(OrvaSdkController::TitleOn(HostStandIn::Instance().kind()));
    // Tips is shared, so one is created only if none exists yet.
    if (!Tips::single()) TipsPrefab::Create();
}
}  // namespace

void OrvaTestScene::Register(eng::World& world) {
    world.RegisterScene(kName, kBuildIndex, Build);
}
