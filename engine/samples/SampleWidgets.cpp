/*
 * Builds a screen of interface widgets and wires them up: controls, gauges, a scrolling list, a
 * grid and a popup, plus a label that stands in the world. Controls act through listeners, which
 * hold checked Refs to the labels they rewrite. The gauges have no input; one animator on the
 * canvas root sets them from the clock every frame. A single generated rounded sprite is shared by
 * the card, the start button, the grid cells and the popup's box. The popup is built last so that
 * it lies over everything else under the root.
 */
#include "engine/samples/SampleWidgets.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"

namespace eng::samples {
namespace {

constexpr Color kSea{0.12f, 0.55f, 0.66f, 1};
constexpr Color kPanel{1, 0.97f, 0.9f, 1};
constexpr Color kAccent{1, 0.6f, 0.2f, 1};
constexpr Color kInk{0.2f, 0.17f, 0.15f, 1};

// A white rounded square with a darker rim, 9-sliced by its 24-pixel corners.
std::shared_ptr<Sprite> RoundedSprite() {
    // The corner radius stays below the 24-pixel slice border, so the whole curve lies in the
    // corners that slicing does not stretch.
    constexpr int n = 64, r = 22;
    std::vector<uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The nearest point of the inner square from 22 to 41. On a straight side only one
            // coordinate is clamped, in a corner both, so one distance serves sides and corners
            // alike.
            float cx = static_cast<float>(std::clamp(x, r, n - 1 - r)),
                  cy = static_cast<float>(std::clamp(y, r, n - 1 - r));
            float d = std::hypot(static_cast<float>(x) - cx, static_cast<float>(y) - cy);
            // Fades over one pixel: d = 21.5 is opaque, 22 is half, 22.5 is clear. The corner
            // pixel (0, 0) has d of about 31 and vanishes.
            float alpha = Clamp01(r + 0.5f - d);
            // Beyond 19 from the inner square is the rim, which comes to the three outermost rows
            // along a straight side.
            uint8_t shade = d > r - 3 ? 200 : 255;
            uint8_t* p = &px[static_cast<size_t>(y * n + x) * 4];
            p[0] = p[1] = p[2] = shade;
            p[3] = static_cast<uint8_t>(alpha * 255);
        }
    SpriteDef def;
    // Leaves the middle 16 of the 64 pixels to stretch.
    def.border = {24, 24, 24, 24};
    return Sprite::Create(Texture::Create(n, n, px.data(), "rounded"), def);
}

// Moves the widget only; its size and anchors stay as they were made.
RectTransform& Place(Component* c, Vec2 pos) {
    RectTransform& rt = RectTransform::Of(*c->gameObject());
    rt.SetAnchoredPosition(pos);
    return rt;
}

Image* RoundedPanel(GameObject* parent, const char* name, Vec2 size, Vec2 pos, Color color,
                    const std::shared_ptr<Sprite>& sprite) {
    Image* img = UIFactory::CreateImage(parent, name, size, sprite, color);
    // Without slicing the whole picture would stretch, and a wide card would get wide, flattened
    // corners.
    img->type = Image::Type::Sliced;
    Place(img, pos);
    return img;
}

// Animates the cool-down dial, the depth bar and the fading badge.
class WidgetsAnimator : public Component {
public:
    Ref<Image> dial, bar;
    Ref<CanvasGroup> badge;
    Ref<Text> dialLabel;
    void Update() override {
        float t = Time::time();
        // Fills in 3 s, then drops back to empty: at t = 7.5, 2.5 turns leave 0.5.
        if (dial) dial->fillAmount = std::fmod(t / 3, 1.0f);
        if (bar) bar->fillAmount = 0.5f + 0.5f * std::sin(t);
        // Swings between 0.1 and 1 about every 3.1 s, so the badge never fades out completely.
        if (badge) badge->alpha = 0.55f + 0.45f * std::cos(t * 2);
        // Read after the dial is set above, so the text matches this frame's fill. It is rounded,
        // so 100% shows briefly just before the drop to 0%.
        if (dialLabel && dial) dialLabel->SetText(fmt::format("{:.0f}%", dial->fillAmount * 100));
    }
};

void BuildControls(GameObject* root, const std::shared_ptr<Sprite>& rounded) {
    // Everything below is a child of this card, so the positions are relative to it and the
    // controls move with it.
    Image* card = RoundedPanel(root, "Controls", {960, 620}, {0, 520}, kPanel, rounded);
    GameObject* c = card->gameObject();

    Text* title = UIFactory::CreateLabel(c, "控件示例 Widgets", 64, kInk, {900, 90});
    Place(title, {0, 240});
    Text* clicks =
        UIFactory::CreateLabel(c, "点击次数 Clicks: 0", 36, kInk, {420, 60}, TextAnchor::MiddleLeft);
    Place(clicks, {220, 120});

    Button* start = UIFactory::CreateButton(c, "开始 Start", {360, 110});
    start->gameObject()->GetComponent<Image>()->sprite = rounded;
    start->gameObject()->GetComponent<Image>()->type = Image::Type::Sliced;
    start->gameObject()->GetComponent<Image>()->color = kAccent;
    start->gameObject()->GetComponentInChildren<Text>()->fontSize = 40;
    Place(start, {-230, 120});
    // The listener outlives this function, so the count lives on the heap and the listener keeps
    // it alive. A plain local captured by reference would be gone by the first tap.
    auto count = std::make_shared<int>(0);
    Ref<Text> clicksRef = clicks;
    start->onClick.AddListener([count, clicksRef] {
        if (clicksRef) clicksRef->SetText(fmt::format("点击次数 Clicks: {}", ++*count));
    });

    Button* locked = UIFactory::CreateButton(c, "已锁定 Locked", {360, 90});
    locked->gameObject()->GetComponentInChildren<Text>()->fontSize = 32;
    locked->SetInteractable(false);
    Place(locked, {-230, -10});

    Toggle* sound = UIFactory::CreateToggle(c, "声音 Sound", {360, 70});
    Place(sound, {220, -10});
    Text* soundLabel = sound->gameObject()->GetComponentInChildren<Text>();
    soundLabel->fontSize = 34;
    Ref<Text> soundRef = soundLabel;
    sound->onValueChanged.AddListener([soundRef](bool on) {
        if (soundRef) soundRef->SetText(on ? "声音 Sound" : "静音 Muted");
    });

    Slider* volume = UIFactory::CreateSlider(c, {560, 50});
    Place(volume, {-100, -140});
    // The value is set silently and before the listener exists, so the label's first text is
    // written by hand; change the 0.7 here and the 70% below together.
    volume->SetValueWithoutNotify(0.7f);
    Text* volumeLabel =
        UIFactory::CreateLabel(c, "音量 Volume 70%", 32, kInk, {300, 50}, TextAnchor::MiddleLeft);
    Place(volumeLabel, {340, -140});
    Ref<Text> volumeRef = volumeLabel;
    volume->onValueChanged.AddListener([volumeRef](float v) {
        if (volumeRef) volumeRef->SetText(fmt::format("音量 Volume {:.0f}%", v * 100));
    });

    // Colour tags and the uppercase flag act on the same label; the string itself stays in mixed
    // case.
    Text* rich = UIFactory::CreateLabel(
        c, "最大深度 max depth: <color=#E37D23>128</color> m   <color=#2E8B57>sure</color>", 34, kInk,
        {900, 60});
    rich->uppercase = true;
    Place(rich, {0, -240});
}

void BuildGauges(GameObject* root, WidgetsAnimator* anim) {
    Image* dialBack = UIFactory::CreateImage(root, "DialBack", {220, 220}, nullptr, {0, 0, 0, 0.25f});
    Place(dialBack, {-330, 40});
    // A child of its backing, 20 units smaller, which leaves a dark ring 10 wide around it. The
    // label is made after it so that the number lies on top.
    Image* dial = UIFactory::CreateImage(dialBack->gameObject(), "Dial", {200, 200}, nullptr, kAccent);
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = Image::Top360;
    // The dial is only for show, so it and its label stay out of the hit test.
    dial->raycastTarget = false;
    Text* dialLabel = UIFactory::CreateLabel(dialBack->gameObject(), "0%", 40, Color::White(), {200, 60});
    dialLabel->raycastTarget = false;

    Image* barBack = UIFactory::CreateImage(root, "BarBack", {520, 50}, nullptr, {0, 0, 0, 0.25f});
    Place(barBack, {190, 90});
    // Exactly as large as its backing, so a fill of 1 covers the backing completely.
    Image* bar =
        UIFactory::CreateImage(barBack->gameObject(), "Bar", {520, 50}, nullptr, {0.3f, 0.85f, 0.45f, 1});
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    Text* barLabel = UIFactory::CreateLabel(root, "深度 Depth", 32, Color::White(), {520, 50});
    Place(barLabel, {190, 30});

    Image* badge = UIFactory::CreateImage(root, "Badge", {520, 60}, nullptr, {0.9f, 0.2f, 0.3f, 1});
    Place(badge, {190, -40});
    UIFactory::CreateLabel(badge->gameObject(), "新 NEW 活动 event", 34, Color::White(), {520, 60});
    anim->dial = dial;
    anim->bar = bar;
    // The group's alpha fades the badge and its text together; animating the image's colour would
    // leave the text behind.
    anim->badge = badge->gameObject()->AddComponent<CanvasGroup>();
    anim->dialLabel = dialLabel;
}

void BuildLists(GameObject* root, const std::shared_ptr<Sprite>& rounded) {
    ScrollRect* list = UIFactory::CreateScrollView(root, {460, 520});
    Place(list, {-250, -420});
    Text* picked = UIFactory::CreateLabel(root, "选中 Selected: -", 34, Color::White(), {460, 60});
    Place(picked, {-250, -720});
    Ref<Text> pickedRef = picked;
    // Twenty items of 88 make at least 1760 units of height in a view of 520, so the list has
    // something to scroll. They go under the content object, which is the part that moves.
    for (int i = 1; i <= 20; ++i) {
        Button* item = UIFactory::CreateButton(list->content->gameObject(),
                                               fmt::format("第 {} 条 Item {}", i, i), {440, 88});
        item->gameObject()->GetComponentInChildren<Text>()->fontSize = 30;
        // The number is captured by value, so each button keeps its own; a reference to i would
        // dangle once the loop ends.
        item->onClick.AddListener([pickedRef, i] {
            if (pickedRef) pickedRef->SetText(fmt::format("选中 Selected: {}", i));
        });
    }

    GameObject* grid = GameObject::Create("Grid", root);
    RectTransform& grt = RectTransform::Of(*grid);
    grt.SetSizeDelta({440, 300});
    grt.SetAnchoredPosition({260, -400});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    // Three columns take 3 × 130 + 2 × 15 = 420 of the 440 width, and two rows take 275 of the 300
    // height.
    layout->cellSize = {130, 130};
    layout->spacing = {15, 15};
    layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 3;
    layout->childAlignment = TextAnchor::MiddleCenter;
    const char* fish[] = {"鲈鱼", "Cod", "鲷鱼", "Tuna", "鳗鱼", "Eel"};
    for (int i = 0; i < 6; ++i) {
        // Each cell is a step paler than the last, from 35% towards white up to 85%.
        Image* cell =
            UIFactory::CreateImage(grid, "Cell", {130, 130}, rounded,
                                   Color::Lerp(kSea, Color::White(), 0.35f + 0.1f * static_cast<float>(i)));
        cell->type = Image::Type::Sliced;
        UIFactory::CreateLabel(cell->gameObject(), fish[i], 30, kInk, {130, 130});
        if (i == 5) {  // not caught yet: greyed out like a locked album entry
            // A material of its own, so the grey stays on this one cell; its label is a separate
            // object and is not given it.
            cell->material = Material::Create("Custom/GrayScale");
            cell->material->SetFloat("_GrayScale", 1);
        }
    }
}

void BuildPopup(GameObject* root, const std::shared_ptr<Sprite>& rounded) {
    Button* open = UIFactory::CreateButton(root, "提示 Tips", {300, 100});
    open->gameObject()->GetComponentInChildren<Text>()->fontSize = 36;
    Place(open, {260, -680});
    GameObject* popup =
        UIFactory::CreatePanel(root, "Popup", {0, 0, 0, 0.55f})->gameObject();  // swallows taps
    Image* box = RoundedPanel(popup, "Box", {720, 420}, {0, 0}, kPanel, rounded);
    Text* msg = UIFactory::CreateLabel(
        box->gameObject(), "下面的按钮点不到。\nButtons below cannot be tapped.", 38, kInk, {640, 200});
    Place(msg, {0, 60});
    Button* ok = UIFactory::CreateButton(box->gameObject(), "确定 OK", {260, 100});
    ok->gameObject()->GetComponentInChildren<Text>()->fontSize = 36;
    Place(ok, {0, -120});
    // Hidden only once its children are in place; it stays closed until the open button is tapped.
    popup->SetActive(false);
    Ref<GameObject> popupRef = popup;
    open->onClick.AddListener([popupRef] { popupRef->SetActive(true); });
    // The OK button sits inside the popup, so closing hides the button as well, and only the open
    // button can bring it back.
    ok->onClick.AddListener([popupRef] { popupRef->SetActive(false); });
}

void BuildWorldLabel() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->SetBackgroundColor(kSea);
    // 400 × 80 canvas units at 0.01 make a label of 4 × 0.8 world units. It is placed by world
    // position, unlike the widgets on the screen canvas.
    Canvas* world = UIFactory::CreateWorldCanvas("WorldLabel", {400, 80}, 0.01f);
    world->transform().SetPosition({0, -4.4f, 0});
    Image* tag = UIFactory::CreatePanel(world->gameObject(), "Tag", {1, 1, 1, 0.8f});
    UIFactory::CreateLabel(tag->gameObject(), "世界空间 World space", 36, kInk, {400, 80});
}

}  // namespace

void BuildWidgets(Scene&) {
    // Declared first so that it lasts until the function returns and spans all the building below.
    ConstructionScope scope;
    BuildWorldLabel();
    Canvas* canvas = UIFactory::CreateCanvas("Canvas");
    GameObject* root = canvas->gameObject();
    auto rounded = RoundedSprite();
    // Made before the gauges, because BuildGauges hands its images to it; until then its Refs are
    // empty and Update skips them.
    auto* anim = root->AddComponent<WidgetsAnimator>();
    BuildControls(root, rounded);
    BuildGauges(root, anim);
    BuildLists(root, rounded);
    BuildPopup(root, rounded);
}

}  // namespace eng::samples
