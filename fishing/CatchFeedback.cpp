/*
 * Builds the pictures for hits and catches from world canvases, sprites and tweens, leaving fish
 * health and player data alone. Hit looks up the fish's mark by name, or has MakeMark build it,
 * and resizes its bar; HideLater switches it off when no further hit comes. Caught hides that
 * mark, stops the fish's tweens and chooses by type between Pop and Hang. No list of these objects
 * is kept: marks are children of the fish and hanging copies are children of the hook.
 */
#include "fishing/CatchFeedback.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/GameConfig.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "fishing/FishBase.h"
#include "fishing/FishingLogic.h"
#include "fishing/Hook.h"
#include "fishing/MainView.h"

namespace {

// Later calls find the mark and count the copies by these names, so creation and search must share
// them.
constexpr const char* kMarkName = "HealthMark";
constexpr const char* kHaulName = "Haul";
constexpr float kCanvasUnit = 0.01f;  // world units per canvas unit
constexpr eng::Vec2 kBar{150, 22};
constexpr float kMarkAbove = 1.3f;  // world units above the fish's middle
constexpr float kPunch = 1.18f;
constexpr eng::Color kFrame{0.12f, 0.16f, 0.24f, 0.85f};
constexpr eng::Color kHealthy{0.45f, 0.9f, 0.35f, 1};
constexpr eng::Color kHurt{0.98f, 0.36f, 0.25f, 1};
constexpr eng::Color kMeat{1.0f, 0.62f, 0.5f, 1};
constexpr eng::Color kCoin{1.0f, 0.84f, 0.18f, 1};
constexpr eng::Vec2 kPopSize{260, 90};  // canvas units
constexpr float kPopAside = 0.9f;       // world units from the fish's middle

// Hides its object once the time has come; a later hit moves the time on.
class HideLater : public eng::Component {
public:
    // Left at 0 it would hide the mark at the next Update, so Hit sets it right after switching
    // the mark on.
    float hideAt = 0;
    void Update() override {
        if (eng::Time::time() >= hideAt) gameObject()->SetActive(false);
    }
};

// Keeps divisors away from zero: a scale of 0 becomes 0.0001. The sign is dropped too, so a
// mirrored parent still gives a positive size.
float Abs(float v) {
    return std::fabs(v) < 1e-4f ? 1e-4f : std::fabs(v);
}

eng::GameObject* Child(const eng::GameObject& parent, const char* name) {
    for (const auto& c : parent.children())
        if (c && c->name() == name) return c.get();
    return nullptr;
}

eng::GameObject* MakeMark(FishBase& fish) {
    eng::GameObject* root = fish.gameObject();
    eng::Canvas* canvas = eng::UIFactory::CreateWorldCanvas(kMarkName, kBar + eng::Vec2{8, 8}, kCanvasUnit, root);
    canvas->SetSortingOrder((fish.spriteRenderer ? fish.spriteRenderer->sortingOrder() : 0) + 1);
    eng::Image* frame = eng::UIFactory::CreateImage(canvas->gameObject(), "Frame", kBar + eng::Vec2{8, 8}, nullptr,
                                                    kFrame);
    frame->raycastTarget = false;
    eng::Image* fill = eng::UIFactory::CreateImage(frame->gameObject(), "Fill", kBar, nullptr, kHealthy);
    fill->raycastTarget = false;
    eng::RectTransform& rt = eng::RectTransform::Of(*fill->gameObject());
    // With the pivot on the left edge and a shift of half the width, the left end stays put when
    // Hit shortens the bar, which thus empties from the right.
    rt.SetPivot({0, 0.5f});
    rt.SetAnchoredPosition({-kBar.x / 2, 0});
    canvas->gameObject()->AddComponent<HideLater>();
    return canvas->gameObject();
}

// Where a pop starts beside the fish at `at`: to its right, unless that runs into the depth gauge's
// column at the screen's right edge; then to its left.
eng::Vec3 PopPlace(eng::Vec3 at) {
    eng::Vec3 place = at + eng::Vec3{kPopAside, 0.4f, 0};
    const eng::Camera* camera = eng::Camera::main();
    if (!camera) return place;
    const float halfWidth = camera->halfExtents().x;
    const float clearRight = camera->transform().position().x + halfWidth * (1 - 2 * MainView::kGaugeColumn);
    // The pop is 2.6 world units wide, so half is 1.3. For a fish at x = 5 the right edge would be
    // 5.9 + 1.3 = 7.2; if clearRight is 7, the pop moves to 4.1.
    if (place.x + kPopSize.x * kCanvasUnit * 0.5f > clearRight) place.x = at.x - kPopAside;
    return place;
}

// A label on a dark capsule that rises from beside `at` and fades, then goes.
void Pop(eng::Vec3 at, const std::string& text, eng::Color color, int order) {
    eng::Canvas* canvas = eng::UIFactory::CreateWorldCanvas("CatchPop", kPopSize, kCanvasUnit);
    canvas->SetSortingOrder(order);
    eng::GameObject* go = canvas->gameObject();
    go->transform().SetPosition(PopPlace(at));
    // The sea's light turquoise swallows the pale meat and coin colours without a backing.
    eng::Image* back = eng::UIFactory::CreateImage(go, "Back", kPopSize - eng::Vec2{40, 10}, nullptr, kFrame);
    back->raycastTarget = false;
    eng::Text* label = eng::UIFactory::CreateLabel(go, text, 64, color, kPopSize);
    label->fontStyle = eng::FontStyle::Bold;
    label->alignment = eng::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    eng::Transform& t = go->transform();
    // Read before shrinking, since the sequence must grow back to this scale and not to 1.
    const eng::Vec3 unit = t.localScale();  // the canvas's world units per canvas unit
    t.SetLocalScale({unit.x * 0.4f, unit.y * 0.4f, 1});
    eng::Ref<eng::Text> ref(label);
    eng::Ref<eng::Image> backRef(back);
    eng::Ref<eng::GameObject> self(go);
    // Growing takes 0.15 s while the rise runs for 0.9 s. The fade is inserted at 0.45 s and also
    // ends at 0.9 s, so the object is destroyed only after both.
    eng::Tweens::Sequence()
        .Append(eng::Tweens::Scale(t, eng::Vec3{unit.x, unit.y, 1}, 0.15f).SetEase(eng::Ease::OutBack))
        .Join(eng::Tweens::MoveY(t, at.y + 1.8f, CatchFeedback::kPopSeconds).SetEase(eng::Ease::OutQuad))
        .Insert(CatchFeedback::kPopSeconds * 0.5f,
                eng::Tweens::Number(1, 0, CatchFeedback::kPopSeconds * 0.5f,
                                    [ref, backRef](float a) {
                                        if (ref) ref->color.a = a;
                                        if (backRef) backRef->color.a = kFrame.a * a;
                                    }))
        .AppendCallback([self] {
            if (self) eng::Destroy(self.Get());
        })
        .SetTarget(go);
}

void Hang(const FishBase& fish, eng::GameObject& hook) {
    const eng::SpriteRenderer* source = fish.spriteRenderer.Get();
    if (!source || !source->sprite()) return;
    // Counted before the new copy exists; otherwise it would count itself and the first fish would
    // start at slot 1.
    const int slot = CatchFeedback::HangingCount(hook);
    eng::GameObject* haul = eng::GameObject::Create(kHaulName, &hook);
    auto* r = haul->AddComponent<eng::SpriteRenderer>();
    r->SetSprite(source->sprite());
    r->SetSortingLayerName(source->sortingLayerName());
    r->SetSortingOrder(source->sortingOrder());
    // Under the hook's own picture, so the hook reads as holding them.
    std::vector<eng::SpriteRenderer*> own;
    hook.GetComponentsInChildren<eng::SpriteRenderer>(own);
    // Only pictures on the same sorting layer are compared. Copies hung earlier are among them, so
    // each new fish is drawn under the ones before it.
    for (eng::SpriteRenderer* mine : own)
        if (mine != r && mine->sortingLayerName() == r->sortingLayerName())
            r->SetSortingOrder(std::min(r->sortingOrder(), mine->sortingOrder() - 1));
    r->SetFlipX(source->flipX());
    // Sizes and offsets in world units, whatever the hook's own scale.
    const eng::Vec2 hookScale = hook.transform().lossyScale();
    const eng::Vec2 fishScale = source->transform().lossyScale();  // the picture's own size in the sea
    eng::Transform& t = haul->transform();
    // Slot 0 hangs 1.1 world units below the hook, slot 1 at 2.0 and slot 2 at 2.9; dividing by
    // the hook's scale turns these into local units.
    t.SetLocalPosition({0, -(1.1f + CatchFeedback::kHangStep * static_cast<float>(slot)) / Abs(hookScale.y), 0});
    const float s = CatchFeedback::kHangScale;
    t.SetLocalScale({Abs(fishScale.x) * s / Abs(hookScale.x), Abs(fishScale.y) * s / Abs(hookScale.y), 1});
    // Head up to the hook, wriggling; a picture already standing upright (a seahorse) is not turned.
    const eng::Vec2 size = source->sprite()->size();
    // A picture lying flat turns by 90 degrees and leans 8 to alternate sides: slot 0 swings from
    // 82 to 98, slot 1 from 98 to 82.
    const float hang = (size.y > size.x ? 0.0f : 90.0f) + (slot % 2 == 0 ? -8.0f : 8.0f);
    t.SetLocalRotation(hang);
    eng::Tweens::LocalRotate(t, hang + (slot % 2 == 0 ? 16.0f : -16.0f), 0.22f)
        .SetEase(eng::Ease::InOutSine)
        .SetLoops(-1, eng::LoopType::Yoyo);
}

}  // namespace

namespace CatchFeedback {

void Hit(FishBase& fish) {
    // Without a positive hp there is no share to show, and the division below would fail.
    if (!fish.fishConfig || fish.fishConfig->hp <= 0) return;
    eng::Transform& t = fish.transform();
    const float size = fish.fishConfig->size;
    // A punch cut short leaves the fish at an in-between scale, so the old tween is ended and the
    // scale reset before the next begins.
    eng::Tweens::Kill(&t);
    t.SetLocalScale({size, size, 1});
    eng::Tweens::Sequence()
        .Append(eng::Tweens::Scale(t, size * kPunch, 0.06f))
        .Append(eng::Tweens::Scale(t, size, 0.12f))
        .SetTarget(&t);
    eng::Tweens::ShakePosition(t, 0.2f, 0.15f, 24, 90, true);

    eng::GameObject* mark = Child(*fish.gameObject(), kMarkName);
    if (!mark) mark = MakeMark(fish);
    mark->SetActive(true);
    // Upright and the same size whatever the fish's scale or turn.
    eng::Transform& mt = mark->transform();
    // Dividing by the fish's scale cancels it: at scale 2 the mark gets a local scale of 0.005 and
    // a local height of 0.65.
    const eng::Vec2 scale = t.lossyScale();
    mt.SetLocalScale({kCanvasUnit / Abs(scale.x), kCanvasUnit / Abs(scale.y), 1});
    mt.SetLocalPosition({0, kMarkAbove / Abs(scale.y), 0});
    mt.SetLocalRotation(-t.localRotation());
    if (auto* later = mark->GetComponent<HideLater>()) later->hideAt = eng::Time::time() + kMarkSeconds;
    // With hp 4 and health 2 the share is 0.5: the bar is 75 wide and already in the hurt colour,
    // since kHealthy needs more than half.
    const float share = std::clamp(static_cast<float>(fish.health) / static_cast<float>(fish.fishConfig->hp), 0.0f, 1.0f);
    if (eng::GameObject* frame = Child(*mark, "Frame"))
        if (eng::GameObject* fill = Child(*frame, "Fill")) {
            eng::RectTransform::Of(*fill).SetSizeDelta({kBar.x * share, kBar.y});
            if (auto* image = fill->GetComponent<eng::Image>()) image->color = share > 0.5f ? kHealthy : kHurt;
        }
}

void Caught(const FishBase& fish) {
    if (!fish.fishConfig) return;
    if (eng::GameObject* mark = Child(*fish.gameObject(), kMarkName)) mark->SetActive(false);
    // Hit registers its punch under this same transform address, so a punch still running ends
    // here.
    eng::Tweens::Kill(&const_cast<FishBase&>(fish).transform());
    FishingLogic* logic = FishingLogic::Instance();
    Hook* hook = logic ? logic->hook.Get() : nullptr;
    if (!hook) return;
    const IFishConfig& config = *fish.fishConfig;
    const int order = (fish.spriteRenderer ? fish.spriteRenderer->sortingOrder() : 0) + 2;
    using Type = GameConfig::FishType;
    switch (static_cast<Type>(config.type)) {
        case Type::Fish:
        case Type::ActivityFish:
            // A fish without scaleCount hangs on the hook with no pop.
            if (config.scaleCount > 0) Pop(fish.transform().position(), fmt::format("+{0}", config.scaleCount), kMeat, order);
            Hang(fish, *hook->gameObject());
            break;
        case Type::SeaFood:
            Pop(fish.transform().position(), fmt::format("+{0}", config.cash), kCoin, order);
            break;
        default:
            Pop(fish.transform().position(), "+1", kCoin, order);
            break;
    }
}

eng::GameObject* HealthMark(const FishBase& fish) {
    return fish.gameObject() ? Child(*fish.gameObject(), kMarkName) : nullptr;
}

int HangingCount(const eng::GameObject& hook) {
    int n = 0;
    for (const auto& c : hook.children()) n += c && c->name() == kHaulName;
    return n;
}

}  // namespace CatchFeedback
