/*
 * Each function builds one object or a small tree of them, adds the components and wires them
 * together before returning the main one. Child makes an object of a given size and Stretch fits
 * one to its parent; CreateImage and CreateLabel stand on Child, and the larger widgets are put
 * together from these pieces. A size of {} is only a placeholder where Stretch follows, since the
 * parent then decides the extent.
 */
#include "engine/ui/UIFactory.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eng {
namespace {

GameObject* Child(GameObject* parent, const std::string& name, Vec2 size) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(*go).SetSizeDelta(size);
    return go;
}

// Both insets are positive distances inward. The upper-right offset is counted outward from the
// parent's corner, hence the sign change: an insetMax of {0, 10} becomes {0, -10} and leaves 10
// units free at the top.
RectTransform& Stretch(GameObject* go, Vec2 insetMin = {}, Vec2 insetMax = {}) {
    RectTransform& rt = RectTransform::Of(*go);
    rt.StretchToParent();
    rt.SetOffsetMin(insetMin);
    rt.SetOffsetMax(insetMax * -1);
    return rt;
}

}  // namespace

Canvas* UIFactory::CreateCanvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(*go);
    auto* c = go->AddComponent<Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
}

Canvas* UIFactory::CreateWorldCanvas(const std::string& name, Vec2 size, float worldUnitsPerCanvasUnit,
                                     GameObject* parent) {
    GameObject* go = GameObject::Create(name, parent);
    RectTransform::Of(*go).SetSizeDelta(size);
    // Only x and y are scaled; the rectangle itself stays in canvas units. A size of 400 × 200 at
    // 0.01 covers 4 × 2 world units under an unscaled parent.
    go->transform().SetLocalScale({worldUnitsPerCanvasUnit, worldUnitsPerCanvasUnit, 1});
    auto* c = go->AddComponent<Canvas>();
    c->renderMode = Canvas::RenderMode::WorldSpace;
    return c;
}

Image* UIFactory::CreateImage(GameObject* parent, const std::string& name, Vec2 size,
                              std::shared_ptr<Sprite> sprite, Color color) {
    auto* img = Child(parent, name, size)->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

Image* UIFactory::CreatePanel(GameObject* parent, const std::string& name, Color color) {
    Image* img = CreateImage(parent, name, {}, nullptr, color);
    Stretch(img->gameObject());
    return img;
}

Text* UIFactory::CreateLabel(GameObject* parent, const std::string& text, int fontSize, Color color,
                             Vec2 size, TextAnchor alignment) {
    auto* t = Child(parent, "Text", size)->AddComponent<Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    return t;
}

Button* UIFactory::CreateButton(GameObject* parent, const std::string& label, Vec2 size) {
    Image* bg = CreateImage(parent, "Button", size);
    auto* button = bg->gameObject()->AddComponent<Button>();
    button->targetGraphic = bg;
    Text* t = CreateLabel(bg->gameObject(), label, 20, Color::Black(), {}, TextAnchor::MiddleCenter);
    t->SetName("Text");
    Stretch(t->gameObject());
    return button;
}

Toggle* UIFactory::CreateToggle(GameObject* parent, const std::string& label, Vec2 size) {
    GameObject* go = Child(parent, "Toggle", size);
    auto* toggle = go->AddComponent<Toggle>();
    // The square box takes the full height: at 300 × 60 the box is 60 wide, the mark 36 (0.6 of
    // it) and the label runs from x = 70 to 300.
    float box = size.y;
    Image* bg = CreateImage(go, "Background", {box, box});
    RectTransform::Of(*bg->gameObject()).SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, box);
    Image* check = CreateImage(bg->gameObject(), "Checkmark", {box * 0.6f, box * 0.6f}, nullptr,
                               Color{0.2f, 0.6f, 0.3f, 1});
    // The mark is kept out of pointer hits, so the background beneath it, which is the toggle's
    // targetGraphic, receives them instead.
    check->raycastTarget = false;
    toggle->targetGraphic = bg;
    toggle->graphic = check;
    Text* t = CreateLabel(go, label, 20, Color::Black(), {}, TextAnchor::MiddleLeft);
    Stretch(t->gameObject(), {box + 10, 0}, {});
    return toggle;
}

Slider* UIFactory::CreateSlider(GameObject* parent, Vec2 size) {
    GameObject* go = Child(parent, "Slider", size);
    auto* slider = go->AddComponent<Slider>();
    Image* bg = CreateImage(go, "Background", {}, nullptr, Color{0.8f, 0.8f, 0.8f, 1});
    // A quarter of the height is left free above and below, so a 40-unit slider gets a 20-unit
    // bar. The fill area uses the same insets and so lies exactly over it.
    Stretch(bg->gameObject(), {0, size.y * 0.25f}, {0, size.y * 0.25f});
    GameObject* fillArea = Child(go, "Fill Area", {});
    Stretch(fillArea, {0, size.y * 0.25f}, {0, size.y * 0.25f});
    Image* fill = CreateImage(fillArea, "Fill", {}, nullptr, Color{1.0f, 0.6f, 0.2f, 1});
    fill->raycastTarget = false;
    RectTransform::Of(*fill->gameObject()).SetSizeDelta({});
    GameObject* handleArea = Child(go, "Handle Slide Area", {});
    Stretch(handleArea);
    Image* handle = CreateImage(handleArea, "Handle", {size.y, 0});
    RectTransform::Of(*handle->gameObject()).SetSizeDelta({size.y, 0});
    slider->fillRect = &RectTransform::Of(*fill->gameObject());
    slider->handleRect = &RectTransform::Of(*handle->gameObject());
    slider->targetGraphic = handle;
    // Set after fillRect and handleRect are assigned, so the slider already has both parts when it
    // takes its starting value.
    slider->SetValueWithoutNotify(0);
    return slider;
}

ScrollRect* UIFactory::CreateScrollView(GameObject* parent, Vec2 size, float spacing) {
    Image* bg = CreateImage(parent, "Scroll View", size, nullptr, Color{1, 1, 1, 0.3f});
    auto* scroll = bg->gameObject()->AddComponent<ScrollRect>();
    GameObject* viewport = Child(bg->gameObject(), "Viewport", {});
    Stretch(viewport);
    viewport->AddComponent<RectMask2D>();
    GameObject* content = Child(viewport, "Content", {});
    RectTransform& crt = RectTransform::Of(*content);
    // Anchored along the viewport's top edge with the pivot on it: the width follows the viewport,
    // and a taller column grows downward while its top stays put.
    crt.SetAnchors({0, 1}, {1, 1});
    crt.SetPivot({0.5f, 1});
    crt.SetSizeDelta({0, 0});
    crt.SetAnchoredPosition({0, 0});
    auto* column = content->AddComponent<VerticalLayoutGroup>();
    column->spacing = spacing;
    column->childAlignment = TextAnchor::UpperCenter;
    column->childControlWidth = true;
    column->childForceExpandWidth = true;
    auto* fitter = content->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &crt;
    scroll->viewport = &RectTransform::Of(*viewport);
    scroll->horizontal = false;
    scroll->vertical = true;
    return scroll;
}

}  // namespace eng
