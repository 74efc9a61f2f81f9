#pragma once
// Helpers for the screens' widget trees built in code: positioned nodes, skinned pictures,
// labels that shrink to fit (Chinese and English texts differ a lot in width) and buttons.
// Sizes and positions are reference canvas units (1080 × 1920), positions anchored at the
// parent's centre unless said otherwise.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/TextLayout.h"

namespace eng {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace eng

namespace UiBuild {

// The smallest side of anything that takes a tap.
constexpr float kMinTouch = 88;

eng::GameObject* Node(eng::GameObject* parent, const std::string& name, eng::Vec2 size, eng::Vec2 pos = {});
// Places a node by anchors, pivot, anchored position and size.
void Place(eng::GameObject* node, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 pivot, eng::Vec2 pos,
           eng::Vec2 size);
// A node covering its parent.
eng::GameObject* Cover(eng::GameObject* parent, const std::string& name);
// The first object called `name` in the tree under `root` (root included), depth first; null when none.
eng::GameObject* FindDeep(eng::GameObject* root, const std::string& name);
// A picture; 9-sliced when the sprite has a border. Null sprite: a plain colour.
eng::Image* Picture(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                    eng::Vec2 size, eng::Vec2 pos = {}, eng::Color color = eng::Color::White());
// A picture covering its parent in one colour (dim layers, backgrounds).
eng::Image* Backdrop(eng::GameObject* parent, const std::string& name, eng::Color color);
// A label that shrinks down to 60 % of `fontSize` when its text does not fit.
eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                 eng::Color color, eng::Vec2 size, eng::Vec2 pos = {},
                 eng::TextAnchor alignment = eng::TextAnchor::MiddleCenter, bool bold = false);
// A skinned button with a bold centred label (returned through `label` when asked).
eng::Button* SkinButton(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                        const std::string& text, eng::Vec2 size, eng::Vec2 pos = {},
                        eng::Text** label = nullptr, int fontSize = 44);

// A check box with its label on the right; the whole row takes the tap.
eng::Toggle* SkinToggle(eng::GameObject* parent, const std::string& name, const std::string& text,
                        eng::Vec2 size, eng::Vec2 pos = {}, int fontSize = 36);

}  // namespace UiBuild
