#pragma once
// What every sample scene starts with, so each sample's own file is about its piece only: a camera
// of a known size, an overlay canvas with a title and a line on what to look at, labels placed in
// world units, and a round picture for bodies and dots.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLayout.h"

namespace eng {
class Canvas;
class Sprite;
class Text;
}  // namespace eng

namespace eng::samples {

// The samples' camera shows 16 world units top to bottom (orthographic size 8); the overlay canvas
// is 1920 units tall, so one world unit is this many canvas units.
constexpr float kCameraSize = 8;
constexpr float kCanvasPerUnit = 1920 / (2 * kCameraSize);

constexpr Color kSampleInk{0.97f, 0.95f, 0.9f, 1};
constexpr Color kSampleDone{0.35f, 0.85f, 0.45f, 1};
constexpr Color kSampleWaiting{0.6f, 0.62f, 0.66f, 1};
constexpr Color kSampleStopped{0.9f, 0.35f, 0.3f, 1};

// The main camera at the origin looking at z = 0, cleared to `background`.
GameObject* SampleCamera(Color background);
// The overlay canvas with the sample's title and a hint at the top.
GameObject* SampleCanvas(const std::string& title, const std::string& hint);
// A label named `name` (tests find it by that), centred on `world` (world units, samples' camera).
Text* SampleLabel(GameObject* canvas, const std::string& name, const std::string& text, Vec2 world,
                  int fontSize = 40, Vec2 size = {900, 70}, TextAnchor alignment = TextAnchor::MiddleCenter);
// A white disc with a soft rim, `pixels` across; tint it with the renderer's colour.
std::shared_ptr<Sprite> DiscSprite(int pixels, float pixelsPerUnit);
// A white square sprite of one world unit: scale it to any box.
std::shared_ptr<Sprite> BoxSprite();

}  // namespace eng::samples
