/*
 * Assembles the loading cover and fills the view with one sprite for each area. Build creates the
 * tree, loads each picture or has PaintedCover draw a substitute, then passes the image, content
 * node and fade group to LoadingView. The view therefore never receives an empty sprite from a
 * failed load.
 */
#include "scenes/LoadingViewPrefab.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "scenes/ShapePainter.h"
#include "scenes/Spinner.h"
#include "scenes/UiBuild.h"
#include "scenes/UiSkin.h"
#include "ui/LoadingView.h"

namespace LoadingViewPrefab {
namespace {

using eng::Color;

// Sky over sea in the area's colours: a sunny bay, a jade reef, a stormy night sea.
std::shared_ptr<eng::Sprite> PaintedCover(int area) {
    static const Color palettes[kAreas][3] = {
        {{0.55f, 0.85f, 1.0f, 1}, {0.16f, 0.78f, 0.80f, 1}, {0.05f, 0.20f, 0.42f, 1}},
        {{0.72f, 0.93f, 0.82f, 1}, {0.10f, 0.62f, 0.52f, 1}, {0.03f, 0.22f, 0.25f, 1}},
        {{0.20f, 0.24f, 0.38f, 1}, {0.12f, 0.22f, 0.40f, 1}, {0.02f, 0.04f, 0.12f, 1}},
    };
    // The modulo lets a larger area number reuse a palette: area 3 takes the first.
    const Color* c = palettes[area % kAreas];
    const int w = 90, h = 160, horizon = 52;
    ShapePainter p(w, h);
    // A shape covers the points where its function is negative. A constant -1 fills the whole
    // picture with sky; the next one is negative for y above 52, so the sea paints over the rows
    // from there to 160.
    p.Fill([](eng::Vec2) { return -1.0f; },
           ShapePainter::Vertical(c[0], c[0], 0, static_cast<float>(horizon)));
    p.Fill([=](eng::Vec2 q) { return static_cast<float>(horizon) - q.y; },
           ShapePainter::Vertical(c[1], c[2], static_cast<float>(horizon), static_cast<float>(h)));
    eng::SpriteDef def;
    def.name = fmt::format("cover_{}", area);
    return eng::Sprite::Create(p.ToTexture(def.name), def);
}

}  // namespace

LoadingView* Build(eng::GameObject* canvas) {
    eng::GameObject* root = UiBuild::Cover(canvas, "LoadingView");
    auto* view = root->AddComponent<LoadingView>();
    eng::GameObject* content = UiBuild::Cover(root, "Content");
    auto* group = content->AddComponent<eng::CanvasGroup>();
    eng::Image* cover = UiBuild::Backdrop(content, "Cover", Color::White());
    eng::Image* ring = UiBuild::Picture(content, "Spinner", UiSkin::Spinner(), {110, 110});
    UiBuild::Place(ring->gameObject(), {1, 0}, {1, 0}, {0.5f, 0.5f}, {-110, 130}, {110, 110});
    ring->raycastTarget = false;
    ring->gameObject()->AddComponent<Spinner>();

    for (int area = 0; area < kAreas; ++area) {
        auto sprite = UiSkin::Load(fmt::format("Image/loading/cover_{}", area));
        if (!sprite) {
            eng::Log::Infof("loading cover of area {0} not found, painting one", area);
            sprite = PaintedCover(area);
        }
        // Exactly one sprite is added per pass, found or painted, so the index in sps equals the
        // area number.
        view->sps.push_back(sprite);
    }
    cover->sprite = view->sps.front();
    view->image = cover;
    view->content = content;
    view->canvasGroup = group;
    // The content is hidden and not the root, so the object carrying LoadingView stays active.
    content->SetActive(false);
    return view;
}

}  // namespace LoadingViewPrefab
