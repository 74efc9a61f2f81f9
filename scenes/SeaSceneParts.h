#pragma once
// The pieces of a sea-area scene, built in code: the boat with its three spots, the sea and its
// sky, the rock walls, the weather, and the area's buttons. SeaScene::Build puts them together.
//
// World layout (world units; 0.7 per metre of depth): the rod tip is near y = 0 and the water
// surface at kSurfaceY; the sea runs from x = -kSeaHalfWidth to +kSeaHalfWidth with rock walls
// from the horizontal limit (25) outwards, ledges jutting in from alternate sides as it deepens,
// and the sea bed below the deepest reach of the area's best rod and sinker.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/core/World.h"

class CameraFollow;
class IArea;
class PlayerMove;
class Tourist;
class WaveAnim;
namespace eng {
class Camera;
class SpriteRenderer;
}  // namespace eng

namespace SeaSceneParts {

// Pictures are drawn at twice their on-screen size for a 720 × 1280 screen showing 20 world
// units from top to bottom: 128 picture pixels per world unit.
constexpr float kArtPixelsPerUnit = 128;
constexpr float kSurfaceY = -3.0f;
constexpr float kSeaHalfWidth = 40;  // everything drawn across the sea spans this
constexpr float kCameraLimit = 20;   // CameraFollow left/right before the screen widens them
constexpr float kCameraPointY = -2.6f;
constexpr eng::Vec3 kRodTip{-5.5f, 0.45f, 0};

// Sorting orders of the scene, back to front.
enum Order {
    kOrderSky = -100,
    kOrderBolt = -98,
    kOrderWaveBack = -90,
    kOrderSea = -80,
    kOrderSeaShade = -79,
    kOrderMarks = -75,
    kOrderSeaBed = -60,
    kOrderRock = -50,
    kOrderBoatBack = -5,
    kOrderBoat = 0,
    kOrderPlayer = 10,
    kOrderSign = 15,
    kOrderWaveFront = 30,
    kOrderDarkness = 100,
};

// Colours of one sea area.
struct Palette {
    eng::Color skyTop;      // camera background above the sky picture
    eng::Color water;       // stand-in when a sea picture is missing
    eng::Color abyssShade;  // the deepest water darkens towards this
    eng::Color rock;        // stand-in for rock pictures
    eng::Color marks;       // depth marker lines and their labels
};
const Palette& PaletteOf(int area);

// Metres from the rod tip to the sea bed of `area`: just below what the best rod with the best
// sinker can reach (from the loaded tables when they are the area's, else the shipped values).
int SeaBedDepth(int area);
float DepthToY(float metres);

// A picture of the assets at the scene's scale (times `enlarge`), or null (logged) when missing.
std::shared_ptr<eng::Sprite> Art(const std::string& path, eng::Vec2 pivot = {0.5f, 0.5f}, float enlarge = 1);
// The colour of a picture at (u, v), 0..1 from its top-left; `fallback` without a picture.
eng::Color ColorAt(const std::shared_ptr<eng::Sprite>& sprite, float u, float v, eng::Color fallback);
// A sprite object under `parent`; `sprite` may be null (then a `fallback`-coloured square of
// `fallbackSize` stands in).
eng::SpriteRenderer* SpriteObject(eng::GameObject* parent, const std::string& name,
                                  std::shared_ptr<eng::Sprite> sprite, eng::Vec3 position, int order,
                                  eng::Color fallback = eng::Color::Clear(), eng::Vec2 fallbackSize = {1, 1});
// A picture repeated across at least `width` (and down at least `height` when not 0) world units,
// centred on `position`; one renderer, the repeats drawn by its material. With `fit` the repeats
// are squeezed or stretched a little to cover exactly `width` by `height`.
eng::SpriteRenderer* TiledObject(eng::GameObject* parent, const std::string& name,
                                 std::shared_ptr<eng::Sprite> sprite, eng::Vec3 position, float width,
                                 float height, int order, eng::Color fallback, bool fit = false);

// The same from `top` down to at least `bottom`, in pieces at most kPieceHeight tall (a material
// cuts at most 64 repeats each way).
constexpr float kPieceHeight = 40;
void TiledColumn(eng::GameObject* parent, const std::string& name, const std::shared_ptr<eng::Sprite>& sprite,
                 float x, float top, float bottom, float width, int order, eng::Color fallback);

// What the boat gives the rest of the scene.
struct Boat {
    eng::GameObject* root = nullptr;
    PlayerMove* player = nullptr;
    eng::GameObject* cameraPoint = nullptr;  // above-water camera target
    eng::GameObject* hookPoint = nullptr;    // the rod tip
    eng::GameObject* customerPoint = nullptr;
    Tourist* tourist = nullptr;
};
Boat BuildBoat(eng::Scene& scene, int area);

// Sky, water layers, sea bed and the depth marker lines (returns their root), and the waves.
eng::GameObject* BuildSea(eng::Scene& scene, int area);

// Side walls, ledges and the sea bed's wall, under the returned root.
eng::GameObject* BuildWalls(eng::Scene& scene, int area);

// The lightning bolts and their controller (stormy area only).
void BuildWeather(eng::Scene& scene, int area);

// The camera with its follower and the darkness overlay as its child.
struct CameraRig {
    eng::Camera* camera = nullptr;
    CameraFollow* follow = nullptr;
    eng::SpriteRenderer* darkness = nullptr;
};
CameraRig BuildCamera(eng::Scene& scene, int area, eng::GameObject* target);

// The area's own buttons under `parent` (a canvas node); returns the area part.
IArea* BuildAreaPart(eng::GameObject* parent, int area);

}  // namespace SeaSceneParts
