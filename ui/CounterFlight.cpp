/*
 * Turns a gain into one to six icons that arc to an on-screen counter, which counts up as they
 * land. The Fly and FlyBooked calls differ in how the counter and picture are found and in how
 * much of the gain the value already holds; they all end in Send. Send holds the counter at the
 * number before the gain, then starts one tween sequence per icon, whose last callback reports the
 * landing and removes the icon. One canvas and one in-air count serve every flight, so a new
 * canvas starts the count at zero.
 */
#include "ui/CounterFlight.h"

#include <algorithm>
#include <cmath>

#include "core/ResourceManager.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "ui/CounterBase.h"
#include "ui/MoneyItem.h"

namespace CounterFlight {

namespace {

int inFlight = 0;
eng::Ref<eng::Canvas> flightCanvas;

const char* IconPath(GameConfig::MoneyType type) {
    switch (type) {
        case GameConfig::MoneyType::Money:
            return "Image/ui/coin";
        case GameConfig::MoneyType::Bait:
            return "Image/ui/icon_bait";
        case GameConfig::MoneyType::FishMeatCount:
            return "Image/ui/icon_meat";
        case GameConfig::MoneyType::FishCount:
            return "Image/ui/icon_bag";
    }
    // A value outside the four cases also gets the coin, so the path is never null.
    return "Image/ui/coin";
}

// The icons fly on a canvas of their own in the counter's scene, over every screen they leave.
eng::Canvas* CanvasBeside(const CounterBase& counter) {
    // The canvas is reused only while it exists and sits in the counter's scene; after a scene
    // change the next flight builds another.
    if (flightCanvas && flightCanvas->gameObject()->scene() == counter.gameObject()->scene())
        return flightCanvas.Get();
    flightCanvas = eng::UIFactory::CreateCanvas("CounterFlightCanvas", kSortingOrder);
    inFlight = 0;  // icons of a scene gone landed nowhere
    return flightCanvas.Get();
}

// Where an icon lands: over the counter's own picture, near the left end of its pill.
eng::Vec2 LandingPoint(const CounterBase& counter) {
    eng::Vec2 c[4];
    eng::RectTransform::Of(*counter.gameObject()).GetWorldCorners(c);
    // `landingAt` is a fraction of the width: with corners at x 100 and 300, a value of 0.1 gives
    // 120. Corners 0 and 2 are opposite, so their mean y is the middle height.
    return {c[0].x + (c[2].x - c[0].x) * counter.landingAt, (c[0].y + c[2].y) * 0.5f};
}

}  // namespace

int IconsFor(int amount) {
    if (amount <= 0) return 0;
    // Integer division adds an icon for each full ten: 9 gives 1, 10 gives 2, 25 gives 3, and from
    // 50 upwards it stays at 6.
    return std::clamp(1 + amount / 10, 1, kMaxIcons);
}

float SecondsFor(int amount) {
    const int n = IconsFor(amount);
    // The last icon leaves n - 1 staggers after the first: 25 is 3 icons, so 0.55 + 2 * 0.07 =
    // 0.69 s. A `delay` given to Fly is not included.
    return n == 0 ? 0 : kFlySeconds + kStagger * static_cast<float>(n - 1);
}

namespace {

// `booked`: how much of `amount` the counter's value already holds.
int Send(CounterBase& shown, eng::Vec2 from, int amount, std::shared_ptr<eng::Sprite> icon, float delay, int booked) {
    CounterBase* counter = &shown;
    const int n = IconsFor(amount);
    // This return comes before Hold, so a counter is never held for a flight that has no icons to
    // land.
    if (!counter->isActiveAndEnabled() || n == 0) return 0;
    if (!icon) icon = counter->flightIcon;
    eng::Canvas* canvas = CanvasBeside(*counter);
    const float scale = canvas->scaleFactor();
    // With a target of 120 and a booked gain of 20 the counter is held at 100. With nothing booked
    // it is held at the present target, which is why Fly has to come before the value changes.
    // Hold gets the same n as the loop, one Land per icon.
    counter->Hold(counter->Target() - booked, n);
    const eng::Vec2 to = LandingPoint(*counter);
    eng::Ref<CounterBase> target(counter);
    for (int i = 0; i < n; ++i) {
        eng::Image* image = eng::UIFactory::CreateImage(canvas->gameObject(), "FlyingIcon", {64, 64}, icon);
        // Icons cross live screens, so they must not catch touches meant for what lies below.
        image->raycastTarget = false;
        // Spread a little around the start so the icons read as several.
        const float angle = static_cast<float>(i) * 2.4f;
        // The first icon starts exactly at `from`, as `i > 0` is 0 for it. The others sit 30
        // canvas units away, each turned 2.4 radians (about 137 degrees) from the one before, so
        // they don't overlap.
        const eng::Vec2 start{from.x + std::cos(angle) * 30 * scale * (i > 0),
                              from.y + std::sin(angle) * 30 * scale * (i > 0)};
        eng::Transform& t = image->transform();
        t.SetPosition({start.x, start.y, 0});
        t.SetLocalScale({0.6f, 0.6f, 1});
        ++inFlight;
        eng::Ref<eng::GameObject> go(image->gameObject());
        const float wait = delay + kStagger * static_cast<float>(i);
        // An arc: straight across while rising first, so the icons swing up to the top bar.
        const eng::Vec2 mid{(start.x + to.x) * 0.5f + (start.x - to.x) * 0.25f,
                            std::max(start.y, to.y) - 40 * scale};
        // The two legs take 0.45 and 0.55 of kFlySeconds, so an icon lands kFlySeconds after its
        // wait; changing one share means changing the other. From (500, 200) to (100, 900) at
        // scale 1 the turning point is (400, 860): a quarter of the way across but nearly all of
        // the climb.
        eng::Tweens::Sequence()
            .AppendInterval(wait)
            .Append(eng::Tweens::Scale(t, 1.1f, 0.15f).SetEase(eng::Ease::OutBack))
            .Join(eng::Tweens::Move(t, {mid.x, mid.y, 0}, kFlySeconds * 0.45f).SetEase(eng::Ease::OutSine))
            .Append(eng::Tweens::Move(t, {to.x, to.y, 0}, kFlySeconds * 0.55f).SetEase(eng::Ease::InSine))
            .Join(eng::Tweens::Scale(t, 0.7f, kFlySeconds * 0.55f))
            .AppendCallback([go, target] {
                // The count drops even when the counter has been destroyed during the flight; only
                // the landing depends on it.
                --inFlight;
                if (target) target->Land();
                if (go) eng::Destroy(go.Get());
            })
            .SetUpdate(true)
            .SetTarget(&t);
    }
    return n;
}

int SendByType(GameConfig::MoneyType type, eng::Vec2 from, int amount, std::shared_ptr<eng::Sprite> icon, int booked) {
    CounterBase* counter = CounterBase::Shown(type);
    if (!counter) return 0;
    // The picture is chosen in order: the caller's, the counter's own, then the type's default,
    // which is loaded only when both others are null.
    if (!icon) icon = counter->flightIcon;
    if (!icon) icon = ResourceManager::Single().LoadSprite(IconPath(type));
    return Send(*counter, from, amount, std::move(icon), 0, booked);
}

}  // namespace

int Fly(GameConfig::MoneyType type, eng::Vec2 from, int amount, std::shared_ptr<eng::Sprite> icon) {
    return SendByType(type, from, amount, std::move(icon), 0);
}

int Fly(CounterBase& shown, eng::Vec2 from, int amount, std::shared_ptr<eng::Sprite> icon, float delay) {
    return Send(shown, from, amount, std::move(icon), delay, 0);
}

int FlyBooked(GameConfig::MoneyType type, eng::Vec2 from, int amount) {
    // `amount` goes in twice, as the gain to show and as the part already in the value.
    return SendByType(type, from, amount, nullptr, amount);
}

int FlyBooked(CounterBase& counter, eng::Vec2 from, int amount, std::shared_ptr<eng::Sprite> icon) {
    return Send(counter, from, amount, std::move(icon), 0, amount);
}

eng::Vec2 CentreOf(eng::GameObject& ui) {
    eng::Vec2 c[4];
    eng::RectTransform::Of(ui).GetWorldCorners(c);
    return {(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
}

eng::Vec2 ScreenPointOf(const eng::Camera& camera, eng::Vec3 world) {
    // Camera points are y down; the flight's space is y up.
    const eng::Vec3 p = camera.WorldToScreenPoint(world);
    // With a pixel height of 720, a camera point at y 100 becomes 620.
    return {p.x, static_cast<float>(camera.pixelHeight()) - p.y};
}

int InFlight() {
    // Icons destroyed with their canvas may never reach the callback that lowers the count, so
    // without a canvas the leftover count is ignored.
    return flightCanvas ? inFlight : 0;
}

}  // namespace CounterFlight
