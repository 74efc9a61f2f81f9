#pragma once
// What a player sees of a catch while the hook is in the water: a hit on a tough fish flashes it,
// punches it and shows a small health mark above it; a caught item pops its worth at the hook
// ("+18" meat for a fish, coins for debris) and a fish then hangs on the hook, wriggling, stacked
// under the ones before, until the hook is reeled in (the copies go with the hook). Pictures only:
// booking the catch stays with the fishing loop.
namespace eng {
class GameObject;
}
class FishBase;

namespace CatchFeedback {

// Seconds the health mark stays after the last hit.
constexpr float kMarkSeconds = 1.2f;
// Seconds the worth pop rises and fades.
constexpr float kPopSeconds = 0.9f;
// Scale of a hanging fish against its size in the sea.
constexpr float kHangScale = 0.75f;
// World units between two hanging fish.
constexpr float kHangStep = 0.9f;

// A hit that left the fish alive.
void Hit(FishBase& fish);
// The fish was caught: its worth pops and a copy hangs on the current hook. Nothing without a hook.
void Caught(const FishBase& fish);

// The health mark of a fish (null when it was never hit) and the copies on a hook, for tests.
eng::GameObject* HealthMark(const FishBase& fish);
int HangingCount(const eng::GameObject& hook);

}  // namespace CatchFeedback
