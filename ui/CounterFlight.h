#pragma once
// Coins, bait, meat and scales fly to their counters: a few small icons leave the point where they
// were earned, arc to the counter and land one after another, and the counter counts up a share of
// the gain as each lands. Call it just before the value changes. Without a shown counter nothing
// flies and the counter counts as usual.
#include <memory>

#include "data/GameConfig.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

class CounterBase;
namespace eng {
class Camera;
}

namespace CounterFlight {

constexpr float kFlySeconds = 0.55f;  // real time, each icon
constexpr float kStagger = 0.07f;     // between two icons leaving
constexpr int kMaxIcons = 6;
constexpr int kSortingOrder = 43;  // over the reward window, under shared dialogs

// How many icons carry `amount` (1 … kMaxIcons; 0 for nothing gained).
int IconsFor(int amount);
// Real seconds from the first icon leaving to the last one landing.
float SecondsFor(int amount);

// `amount` of `type` earned at `from` (an overlay canvas's world point: screen pixels, y up);
// `icon` is the picture that flies (null: the counter's own picture). Returns the icons sent.
int Fly(GameConfig::MoneyType type, eng::Vec2 from, int amount, std::shared_ptr<eng::Sprite> icon = nullptr);
// The same to a given shown counter; `icon` null takes the counter's `flightIcon`. `delay` holds
// the first icon back (real seconds), for flights that leave one after another.
int Fly(CounterBase& counter, eng::Vec2 from, int amount, std::shared_ptr<eng::Sprite> icon = nullptr,
        float delay = 0);

// The same for a gain already in the value (booked on a screen that has closed since, while the
// counter was hidden): the counter steps back by `amount` and counts it up as the icons land.
int FlyBooked(GameConfig::MoneyType type, eng::Vec2 from, int amount);
int FlyBooked(CounterBase& counter, eng::Vec2 from, int amount, std::shared_ptr<eng::Sprite> icon = nullptr);

// The middle of a UI object, in the same space `Fly` takes.
eng::Vec2 CentreOf(eng::GameObject& ui);
// A point of the world seen through `camera`, in the same space.
eng::Vec2 ScreenPointOf(const eng::Camera& camera, eng::Vec3 world);

// Icons of any type still in the air.
int InFlight();

}  // namespace CounterFlight
