/*
 * Builds the common parts of the sample scenes. Positions come in world units and are multiplied
 * by kCanvasPerUnit for the canvas, so labels line up with sprites seen by the camera made here;
 * changing the camera's size alone would break that match.
 */
#include "engine/samples/SampleKit.h"

#include <cmath>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"

namespace eng::samples {

GameObject* SampleCamera(Color background) {
    GameObject* go = GameObject::Create("Main Camera");
    go->SetTag("MainCamera");
    go->transform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(kCameraSize);
    cam->SetBackgroundColor(background);
    return go;
}

GameObject* SampleCanvas(const std::string& title, const std::string& hint) {
    GameObject* canvas = UIFactory::CreateCanvas("Canvas")->gameObject();
    // 7.3 world units is 876 canvas units, just inside the upper half's 960.
    SampleLabel(canvas, "Title", title, {0, 7.3f}, 60);
    SampleLabel(canvas, "Hint", hint, {0, 6.6f}, 32, {1040, 60})->color = {0.85f, 0.9f, 0.95f, 1};
    return canvas;
}

Text* SampleLabel(GameObject* canvas, const std::string& name, const std::string& text, Vec2 world,
                  int fontSize, Vec2 size, TextAnchor alignment) {
    Text* label = UIFactory::CreateLabel(canvas, text, fontSize, kSampleInk, size, alignment);
    label->gameObject()->SetName(name);
    // Labels are only for reading, so they are kept out of pointer hit tests.
    label->raycastTarget = false;
    RectTransform::Of(*label->gameObject()).SetAnchoredPosition(world * kCanvasPerUnit);
    return label;
}

std::shared_ptr<Sprite> DiscSprite(int pixels, float pixelsPerUnit) {
    std::vector<uint8_t> px(static_cast<size_t>(pixels) * pixels * 4);
    const float r = pixels / 2.0f;
    for (int y = 0; y < pixels; ++y)
        for (int x = 0; x < pixels; ++x) {
            // Measures from the pixel's centre, hence the 0.5, which keeps the disc symmetric.
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            uint8_t* p = &px[(static_cast<size_t>(y) * pixels + x) * 4];
            uint8_t shade = d > r - 3 ? 170 : 255;  // a darker rim, so touching bodies stay apart
            p[0] = p[1] = p[2] = shade;
            // Alpha fades over the last pixel: with 64 pixels, r is 32, so it is full up to 31 and
            // zero from 32, corners included.
            p[3] = static_cast<uint8_t>(Clamp01(r - d) * 255);
        }
    SpriteDef def;
    def.pixelsPerUnit = pixelsPerUnit;
    return Sprite::Create(Texture::Create(pixels, pixels, px.data(), "sample disc"), def);
}

std::shared_ptr<Sprite> BoxSprite() {
    SpriteDef def;
    // Width divided by itself makes one unit, whatever size the white texture has.
    def.pixelsPerUnit = static_cast<float>(Texture::White()->width());
    return Sprite::Create(Texture::White(), def);
}

}  // namespace eng::samples
