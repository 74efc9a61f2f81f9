/*
 * Builds the widgets that the fishing screens share, from single icons up to whole pop-up windows
 * and scrolling lists. The painted pictures come from distance shapes filled in layers, the others
 * from Art. Larger pieces are put together from smaller ones: CloseButton uses RoundButton and
 * Pin, and RoundButton and AdvertMark use Icon. The functions keep no state of their own; what
 * they build lives under the parent passed in, and the caller gets a pointer to the part it is
 * likely to adjust or fill.
 */
#include "scenes/FishingUi.h"

#include <algorithm>

#include "base/LocalTxt.h"
#include "engine/platform/Assets.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "scenes/ShapePainter.h"
#include "scenes/UiBuild.h"
#include "scenes/UiSkin.h"
#include "ui/MoneyItem.h"
#include "ui/MoneyItemMax.h"
#include "ui/ViewBase.h"

namespace FishingUi {
namespace {

using eng::Color;
using eng::Rect;
using eng::Vec2;

// `border` is used for all four sides of the sprite; the default 0 leaves no border to slice.
std::shared_ptr<eng::Sprite> FromPainter(const ShapePainter& p, const std::string& name, float border = 0) {
    eng::SpriteDef def;
    def.pixelsPerUnit = UiSkin::kArtPixelsPerUnit;
    def.border = {border, border, border, border};
    def.name = name;
    return eng::Sprite::Create(p.ToTexture(name), def);
}

}  // namespace

std::shared_ptr<eng::Sprite> Art(const std::string& path) {
    return eng::Assets::MadeSprite("FishingUi/" + path, [&] { return UiSkin::Load(path); });
}

std::shared_ptr<eng::Sprite> HelpIcon() {
    return eng::Assets::MadeSprite("FishingUi/HelpIcon", [] {
        ShapePainter p(176, 176);
        // Shapes are distance functions, negative inside, and later fills cover earlier ones. The
        // order is therefore shadow, outline, face, holes, then bubbles. y grows downwards, so the
        // shadow, 4 right and 10 down, shows below the sponge.
        const Rect sponge{30, 62, 104, 78};
        const Color outline{0.55f, 0.36f, 0.08f, 1};
        p.Fill(
            [=](Vec2 q) {
                return ShapePainter::RoundedBox(q, {sponge.x + 4, sponge.y + 10, sponge.width, sponge.height},
                                                22);
            },
            Color{0.05f, 0.1f, 0.25f, 0.25f}, 10);
        p.Fill([=](Vec2 q) { return ShapePainter::RoundedBox(q, sponge, 22); }, outline);
        p.Fill(
            [=](Vec2 q) {
                // The face is inset by 5 and its corner radius drops by the same 5, from 22 to 17,
                // so the outline keeps an even width round the corners.
                return ShapePainter::RoundedBox(
                    q, {sponge.x + 5, sponge.y + 5, sponge.width - 10, sponge.height - 10}, 17);
            },
            ShapePainter::Vertical(Color{1.0f, 0.92f, 0.42f, 1}, Color{0.98f, 0.74f, 0.16f, 1}, sponge.y,
                                   sponge.y + sponge.height));
        for (Vec2 c : {Vec2{58, 88}, Vec2{92, 104}, Vec2{112, 80}, Vec2{70, 118}})
            p.Fill([=](Vec2 q) { return ShapePainter::Circle(q, c, 7); }, Color{0.85f, 0.58f, 0.10f, 1});
        // Bubbles rising off the scrub.
        for (auto bubble :
             {std::pair{Vec2{134, 50}, 20.0f}, {Vec2{104, 30}, 13.0f}, {Vec2{150, 92}, 11.0f}}) {
            Vec2 c = bubble.first;
            float r = bubble.second;
            p.Fill([=](Vec2 q) { return ShapePainter::Circle(q, c, r); }, Color{0.28f, 0.62f, 0.92f, 1});
            // Each bubble is a dark disc under a light one 3 pixels smaller, which leaves a rim.
            // The highlight scales with the radius: for 20 it is a disc of radius 5.6, moved 7
            // left and 7 up.
            p.Fill([=](Vec2 q) { return ShapePainter::Circle(q, c, r - 3); }, Color{0.80f, 0.93f, 1.0f, 1});
            p.Fill(
                [=](Vec2 q) {
                    return ShapePainter::Circle(q, c + Vec2{-r * 0.35f, -r * 0.35f}, r * 0.28f);
                },
                Color::White());
        }
        return FromPainter(p, "ui_action_help");
    });
}

std::shared_ptr<eng::Sprite> BadgeDisc() {
    return eng::Assets::MadeSprite("FishingUi/BadgeDisc", [] {
        ShapePainter p(96, 96);
        p.Fill(
            [](Vec2 q) {
                return ShapePainter::RoundedBox(q, {4, 8, 88, 84}, 42);
            },
            Color{0.05f, 0.1f, 0.25f, 0.3f}, 6);
        p.Fill([](Vec2 q) { return ShapePainter::RoundedBox(q, {4, 4, 88, 84}, 42); }, Color::White());
        p.Fill(
            [](Vec2 q) {
                // Inset by 6 on each side with the radius cut from 42 to 36, so an even white ring
                // stays visible round the red face.
                return ShapePainter::RoundedBox(q, {10, 10, 76, 72}, 36);
            },
            ShapePainter::Vertical(Color{1.0f, 0.38f, 0.30f, 1}, Color{0.86f, 0.16f, 0.14f, 1}, 10, 82));
        // The border of 44 leaves 96 - 2 * 44 = 8 pixels in the middle to stretch, so the round
        // ends can keep their shape when the badge is drawn sliced.
        return FromPainter(p, "ui_badge", 44);
    });
}

eng::Image* Icon(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> sprite,
                 eng::Vec2 size, eng::Vec2 pos) {
    eng::Image* img = UiBuild::Picture(parent, name, std::move(sprite), size, pos);
    // The simple type draws the whole picture at once rather than in slices, which lets the aspect
    // be kept. With raycasts off, an icon lying on a button doesn't take the button's touches.
    img->type = eng::Image::Type::Simple;
    img->preserveAspect = true;
    img->raycastTarget = false;
    return img;
}

// Places the mark, then cuts the label's box back to what remains on the right. The sums compare
// `pos` with the label's anchored position directly, so both need the same anchor and a centred
// pivot. A null label just gets no adjustment.
eng::Image* AdvertMark(eng::GameObject* button, eng::Text* label, eng::Vec2 size, eng::Vec2 pos) {
    eng::Image* mark = Icon(button, "Advert", Art("Image/ui/icon_advert"), size, pos);
    if (!label) return mark;
    eng::RectTransform& rt = eng::RectTransform::Of(*label->gameObject());
    const float left = rt.anchoredPosition().x - rt.sizeDelta().x / 2;
    const float right = rt.anchoredPosition().x + rt.sizeDelta().x / 2;
    // The label starts 8 units right of the mark, or at its own left edge if that is further
    // right. For a label 300 wide at 0 and a mark 60 wide at -110, the edges are -150 and 150 and
    // `from` is -72, so the label becomes 222 wide, centred at 39.
    const float from = std::max(left, pos.x + size.x / 2 + 8);
    // When the mark reaches past the label's right edge there is no room to give, and the label
    // keeps its old box instead of getting a negative width.
    if (from >= right) return mark;
    rt.SetSizeDelta({right - from, rt.sizeDelta().y});
    rt.SetAnchoredPosition({(from + right) / 2, rt.anchoredPosition().y});
    // A long label shrinks into the room left rather than wrap or spill under the mark.
    label->resizeTextForBestFit = true;
    label->resizeTextMaxSize = label->fontSize;
    // The smallest size is capped by the label's own font size, so a label set below 24 doesn't
    // end up with a minimum above its maximum.
    label->resizeTextMinSize = std::min(label->fontSize, 24);
    label->horizontalOverflow = eng::HorizontalWrapMode::Wrap;
    return mark;
}

eng::Button* RoundButton(eng::GameObject* parent, const std::string& name, std::shared_ptr<eng::Sprite> icon,
                         float size, eng::Vec2 pos, eng::Image** iconOut) {
    // Raised to the touch minimum first, so the icon below is sized from the final diameter. For a
    // button of 110 the icon is 72.6 wide and sits 4.4 above the centre.
    size = std::max(size, UiBuild::kMinTouch);
    eng::Image* bg = UiBuild::Picture(parent, name, Art("Image/ui/button_round"), {size, size}, pos);
    bg->type = eng::Image::Type::Simple;
    auto* button = bg->gameObject()->AddComponent<eng::Button>();
    button->targetGraphic = bg;
    // The round button's face sits a little above its centre (the rim takes the bottom).
    eng::Image* ic =
        Icon(bg->gameObject(), "Icon", std::move(icon), {size * 0.66f, size * 0.66f}, {0, size * 0.04f});
    if (iconOut) *iconOut = ic;
    return button;
}

// The sprite's slices shrink as the multiplier grows: a pill 70 high gets 140 / 70 = 2. Pills of
// 140 or more stay at 1, and the height is taken as at least 1 so that a zero height doesn't
// divide by zero.
eng::Image* Pill(eng::GameObject* parent, const std::string& name, eng::Vec2 size, eng::Vec2 pos) {
    eng::Image* img = UiBuild::Picture(parent, name, UiSkin::TipPill(), size, pos);
    img->raycastTarget = false;
    // The capsule's ends are as round as the pill is high.
    img->pixelsPerUnitMultiplier = std::max(1.0f, 140.0f / std::max(size.y, 1.0f));
    return img;
}

eng::Image* Counter(eng::GameObject* parent, const std::string& picture, GameConfig::MoneyType type,
                    bool withMax, bool room) {
    const eng::Vec2 size{400, 116};
    eng::Image* bg =
        UiBuild::Picture(parent, "Counter_" + std::to_string(static_cast<int>(type)), Art(picture), size);
    bg->type = eng::Image::Type::Simple;
    bg->raycastTarget = false;
    // The number sits between the icon on the left and the "+" on the right.
    const float left = size.x * 0.29f, right = room ? size.x * 0.78f : size.x * 0.94f;
    // Offsets are measured from the pill's centre. With room for the button the label spans 116 to
    // 312, so it is 196 wide and centred at 14. Without it the span is 116 to 376, which is 260
    // wide and centred at 46.
    eng::Text* label =
        UiBuild::Label(bg->gameObject(), "Num", "0", 50, eng::Color::White(), {right - left, 80},
                       {(left + right) * 0.5f - size.x * 0.5f, 0}, eng::TextAnchor::MiddleCenter, true);
    if (withMax) {
        auto* item = bg->gameObject()->AddComponent<MoneyItemMax>();
        item->mType = type;
        item->numLabel = label;
        // Refresh comes after the type and the label are set, since the component was added
        // without either of them.
        item->Refresh();
    } else {
        auto* item = bg->gameObject()->AddComponent<MoneyItem>();
        item->mType = type;
        item->numLabel = label;
        item->useformat = type == GameConfig::MoneyType::Money;
        item->Refresh();
    }
    return bg;
}

eng::GameObject* OwnCanvas(eng::GameObject* canvasParent, const std::string& name, int sortingOrder) {
    // A null parent counts as not nested. The test looks at the parent, not at the new canvas,
    // which would find itself.
    const bool nested = canvasParent && canvasParent->GetComponentInParent<eng::Canvas>();
    eng::Canvas* canvas = eng::UIFactory::CreateCanvas(name, sortingOrder, canvasParent);
    if (nested) {
        // Without this flag a nested canvas would be drawn in its parent canvas's order and
        // `sortingOrder` would have no effect.
        canvas->overrideSorting = true;
        eng::RectTransform::Of(*canvas->gameObject()).StretchToParent();
    }
    return canvas->gameObject();
}

// The key can be set only after the component exists. On an inactive object nothing more is done
// here, because its enable is still to come and will find the key.
void Localise(eng::Text* label, const std::string& key) {
    auto* local = label->gameObject()->AddComponent<LocalTxt>();
    local->key = key;
    // An active object has had its enable already, before the key was there.
    if (local->isActiveAndEnabled()) local->SetText();
}

// Fills in the view's `content`, `canvasGroup` and `anim`. Backdrop and panel are both children of
// the content, so the group fades them together, while `anim` is the panel alone and scaling it
// leaves the backdrop at full size. The backdrop is made first so that the panel is drawn over it.
eng::GameObject* PopupPanel(ViewBase& view, eng::GameObject* root, eng::Vec2 size, eng::Vec2 pos) {
    eng::GameObject* content = UiBuild::Cover(root, "Content");
    view.content = content;
    view.canvasGroup = content->AddComponent<eng::CanvasGroup>();
    UiBuild::Backdrop(content, "Mask", UiSkin::kDim);
    eng::GameObject* panel = UiBuild::Picture(content, "Panel", UiSkin::Panel(), size, pos)->gameObject();
    view.anim = panel;
    return panel;
}

eng::Text* LocalLabel(eng::GameObject* parent, const std::string& name, const std::string& key, int fontSize,
                      eng::Color color, eng::Vec2 size, eng::Vec2 pos, bool bold) {
    // The text stays empty until Localise fills it from the key.
    eng::Text* label =
        UiBuild::Label(parent, name, "", fontSize, color, size, pos, eng::TextAnchor::MiddleCenter, bold);
    Localise(label, key);
    return label;
}

eng::GameObject* ScrollGrid(eng::GameObject* frame, eng::Vec2 cell, eng::Vec2 spacing, eng::Vec2 padding,
                            int columns) {
    auto* scroll = frame->AddComponent<eng::ScrollRect>();
    eng::GameObject* viewport = UiBuild::Cover(frame, "Viewport");
    eng::RectTransform::Of(*viewport).SetOffsetMin({12, 12});
    eng::RectTransform::Of(*viewport).SetOffsetMax({-12, -12});
    viewport->AddComponent<eng::RectMask2D>();
    eng::GameObject* grid = UiBuild::Node(viewport, "Grid", {});
    // The grid is anchored along the viewport's top edge with its pivot there too. Its width
    // follows the viewport, and added rows extend it downwards while the first row stays in place.
    UiBuild::Place(grid, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* layout = grid->AddComponent<eng::GridLayoutGroup>();
    layout->cellSize = cell;
    layout->spacing = spacing;
    // The horizontal padding is used for left and right, the vertical one for top and bottom.
    layout->padding = {padding.x, padding.x, padding.y, padding.y};
    layout->constraint = eng::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = columns;
    layout->childAlignment = eng::TextAnchor::UpperCenter;
    auto* fit = grid->AddComponent<eng::ContentSizeFitter>();
    // The scroll range comes from the content's height, so the grid has to take the height its
    // rows need. The width is left to the anchors.
    fit->verticalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = &eng::RectTransform::Of(*grid);
    scroll->viewport = &eng::RectTransform::Of(*viewport);
    return grid;
}

void Pin(eng::GameObject* node, eng::Vec2 anchor, eng::Vec2 pos) {
    eng::RectTransform& rt = eng::RectTransform::Of(*node);
    // The size is read before Place sets the anchors again, and is then handed back to it. It is a
    // real width and height only while the node's anchors meet in one point, so a stretched node
    // would not keep its shown size.
    const Vec2 size = rt.sizeDelta();
    UiBuild::Place(node, anchor, anchor, anchor, pos, size);
}

}  // namespace FishingUi

void FishingUi::CloseButton(eng::GameObject* panel, std::function<void()> close) {
    eng::Button* button = RoundButton(panel, "BtnClose", Art("Image/ui/icon_close"), 110);
    // The pivot moves to the corner as well, so the button's own top right corner lies 20 units
    // inside the panel's on both axes.
    Pin(button->gameObject(), {1, 1}, {-20, -20});
    button->onClick.AddListener(std::move(close));
}
