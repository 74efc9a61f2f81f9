#pragma once
// Widgets built in code, with the usual child objects and sensible looks: a canvas, panels,
// pictures, labels, buttons (white, a black centred label of size 20 stretched over it), toggles,
// sliders and vertical scroll lists. Sizes are canvas units. Every function returns the main
// component; its object is a child of `parent` (a root object when parent is null).
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace eng {

class Button;
class Canvas;
class GameObject;
class Image;
class ScrollRect;
class Slider;
class Sprite;
class Text;
class Toggle;

class UIFactory {
public:
    // Overlay canvas fitted to a 1080 × 1920 reference.
    static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0, GameObject* parent = nullptr);
    // World-space canvas of `size` canvas units, each `worldUnitsPerCanvasUnit` big in the world.
    static Canvas* CreateWorldCanvas(const std::string& name, Vec2 size, float worldUnitsPerCanvasUnit,
                                     GameObject* parent = nullptr);
    static Image* CreateImage(GameObject* parent, const std::string& name, Vec2 size,
                              std::shared_ptr<Sprite> sprite = nullptr, Color color = Color::White());
    // A picture that covers its parent.
    static Image* CreatePanel(GameObject* parent, const std::string& name, Color color);
    static Text* CreateLabel(GameObject* parent, const std::string& text, int fontSize = 20,
                             Color color = Color::Black(), Vec2 size = {200, 50},
                             TextAnchor alignment = TextAnchor::MiddleCenter);
    static Button* CreateButton(GameObject* parent, const std::string& label, Vec2 size = {200, 50});
    static Toggle* CreateToggle(GameObject* parent, const std::string& label, Vec2 size = {300, 60});
    // Background, a fill area with a fill and a handle; value 0 … 1.
    static Slider* CreateSlider(GameObject* parent, Vec2 size = {400, 40});
    // A clipped viewport over a content column (vertical layout, fitted height) that scrolls.
    static ScrollRect* CreateScrollView(GameObject* parent, Vec2 size, float spacing = 10);
};

}  // namespace eng
