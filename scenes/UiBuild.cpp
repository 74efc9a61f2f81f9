/*
 * Node and Cover are the two bases: a child of fixed size, or one stretched over its parent.
 * Picture, Backdrop and Label add one graphic component to such a node, and SkinButton and
 * SkinToggle are put together from these. The object tree owns what is made, so the returned
 * pointers are only for further setup. Place moves a finished node to other anchors.
 */
#include "scenes/UiBuild.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "scenes/UiSkin.h"

namespace UiBuild {

eng::GameObject* Node(eng::GameObject* parent, const std::string& name, eng::Vec2 size, eng::Vec2 pos) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    eng::RectTransform& rt = eng::RectTransform::Of(*go);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return go;
}

// When the anchors are apart, `size` is added to the span between them: {0, 0} fills the span and
// a negative value leaves a gap.
void Place(eng::GameObject* node, eng::Vec2 anchorMin, eng::Vec2 anchorMax, eng::Vec2 pivot, eng::Vec2 pos,
           eng::Vec2 size) {
    eng::RectTransform& rt = eng::RectTransform::Of(*node);
    rt.SetAnchors(anchorMin, anchorMax);
    rt.SetPivot(pivot);
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
}

eng::GameObject* Cover(eng::GameObject* parent, const std::string& name) {
    eng::GameObject* go = eng::GameObject::Create(name, parent);
    eng::RectTransform::Of(*go).StretchToParent();
    return go;
}

eng::Image* Picture(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                    eng::Vec2 size, eng::Vec2 pos, eng::Color color) {
    auto* img = Node(parent, name, size, pos)->AddComponent<eng::Image>();
    // The border has to be read before the next line moves the sprite away and leaves the pointer
    // null.
    if (sprite && !sprite->border().IsZero()) img->type = eng::Image::Type::Sliced;
    img->sprite = std::move(sprite);
    img->color = color;
    return img;
}

eng::Image* Backdrop(eng::GameObject* parent, const std::string& name, eng::Color color) {
    auto* img = Cover(parent, name)->AddComponent<eng::Image>();
    img->color = color;
    return img;
}

eng::Text* Label(eng::GameObject* parent, const std::string& name, const std::string& text, int fontSize,
                 eng::Color color, eng::Vec2 size, eng::Vec2 pos, eng::TextAnchor alignment, bool bold) {
    auto* t = Node(parent, name, size, pos)->AddComponent<eng::Text>();
    t->SetText(text);
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->fontStyle = bold ? eng::FontStyle::Bold : eng::FontStyle::Normal;
    // Taps pass through the text to the picture beneath it, such as a button's background.
    t->raycastTarget = false;
    t->resizeTextForBestFit = true;
    t->resizeTextMaxSize = fontSize;
    // Integer arithmetic: a size of 44 may shrink to 26, and 16 would give 9 and is held at 10.
    t->resizeTextMinSize = std::max(10, fontSize * 6 / 10);
    return t;
}

eng::Button* SkinButton(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                        const std::string& text, eng::Vec2 size, eng::Vec2 pos, eng::Text** label,
                        int fontSize) {
    // Raised before anything is built, so the picture and the label share the final size: 310 × 60
    // becomes 310 × 88.
    size.x = std::max(size.x, kMinTouch);
    size.y = std::max(size.y, kMinTouch);
    eng::Image* bg = Picture(parent, name, std::move(sprite), size, pos);
    auto* button = bg->gameObject()->AddComponent<eng::Button>();
    button->targetGraphic = bg;
    // The label sits a little above the centre: the button's lip takes the bottom.
    eng::Text* t = Label(bg->gameObject(), "Text", text, fontSize, eng::Color::White(),
                         {size.x - 60, size.y * 0.62f}, {0, size.y * 0.04f}, eng::TextAnchor::MiddleCenter);
    if (label) *label = t;
    return button;
}

eng::Toggle* SkinToggle(eng::GameObject* parent, const std::string& name, const std::string& text,
                        eng::Vec2 size, eng::Vec2 pos, int fontSize) {
    // Only the height is raised; the width stays as the caller gave it.
    size.y = std::max(size.y, kMinTouch);
    eng::GameObject* row = Node(parent, name, size, pos);
    // A clear picture over the row so a tap on the label counts too.
    auto* hit = row->AddComponent<eng::Image>();
    hit->color = eng::Color::Clear();
    auto* toggle = row->AddComponent<eng::Toggle>();
    const float box = 72;
    eng::Image* bg = Picture(row, "Background", UiSkin::PanelInner(), {box, box});
    // Picture centres the box; this pins it to the middle of the row's left edge, 8 units in, so
    // it spans 8 to 80.
    Place(bg->gameObject(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {8, 0}, {box, box});
    eng::Image* check =
        Picture(bg->gameObject(), "Checkmark", UiSkin::Check(), {box * 0.9f, box * 0.9f}, {4, 4});
    // Neither the mark nor the box takes the tap; it falls to the clear picture on the row.
    check->raycastTarget = false;
    bg->raycastTarget = false;
    toggle->targetGraphic = bg;
    toggle->graphic = check;
    eng::Text* t = Label(row, "Label", text, fontSize, UiSkin::kInk, {size.x - box - 32, size.y}, {},
                         eng::TextAnchor::MiddleLeft);
    // Stretches the label with the row, from 72 + 24 = 96 units on the left to 8 units short of
    // the right edge. In a row 600 wide it covers 96 to 592.
    Place(t->gameObject(), {0, 0}, {1, 1}, {0, 0.5f}, {box + 24, 0}, {-(box + 32), 0});
    return toggle;
}

}  // namespace UiBuild

// Each child's whole subtree is searched before the next child, so a deep match in an earlier
// child wins over a direct child further on. Inactive objects are found too.
eng::GameObject* UiBuild::FindDeep(eng::GameObject* root, const std::string& name) {
    if (!root) return nullptr;
    if (root->name() == name) return root;
    for (const auto& child : root->children())
        if (eng::GameObject* found = FindDeep(child.get(), name)) return found;
    return nullptr;
}
