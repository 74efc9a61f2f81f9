#pragma once
// Tweens: values that move smoothly to a target over time.
//
//   eng::Tweens::Scale(panel.transform(), 1.0f, 0.2f).SetEase(eng::Ease::OutBack).SetUpdate(true)
//       .OnComplete([this] { waiting = false; });
//   auto s = eng::Tweens::Sequence();
//   s.Append(eng::Tweens::Scale(t, 1.3f, 0.4f));
//   s.Append(eng::Tweens::Scale(t, 1.0f, 0.2f));
//   s.AppendCallback([] { ... });
//
// Contract:
// - Tweens advance in the AfterUpdate phase of their world (after Update and routines, before
//   LateUpdate), with the scaled frame time, or the real frame time after SetUpdate(true). Nothing
//   needs to be attached: every world has its tweens, and they die with it. Transform tweens go to
//   the transform's world, the others to the current world.
// - A tween reads its start value at its first update after the delay, not when it is made, so
//   settings chained in the same statement all apply. The default ease is OutQuad; sequences and
//   shakes default to Linear.
// - Every user callback (OnUpdate, OnComplete, OnKill, sequence callbacks) runs after the update
//   loop of that frame, in the order the events happened; killing or creating tweens there is safe.
//   Kill() and Complete() called outside the tween update run their callbacks at once.
// - Each tween has a target identity (the Transform for transform tweens, or what SetTarget gives)
//   used by Tweens::Kill(target). When the object behind a tween is destroyed, the tween is killed
//   on its next update without completing (OnKill still runs); a transform is never touched after
//   its object is gone.
// - A tween added to a sequence belongs to it: it is driven, completed and killed with the sequence
//   (Kill on the nested handle is refused with a warning; Tweens::Kill(target) does not reach it).
// - A finished tween is killed unless SetAutoKill(false); handles then read as inactive.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/SlotMap.h"
#include "engine/tween/Ease.h"

namespace eng {

class Object;
class Transform;

enum class LoopType {
    Restart,  // each loop starts again from the start value
    Yoyo,     // every other loop runs backwards
};

enum class RotateMode {
    Fast,       // the shortest way round (350° → 10° turns +20°)
    Beyond360,  // literally from the start angle to the end angle
};

// Weak, generation-checked handle to a tween, resolved in the world that made it. A default handle,
// or one whose tween was killed or whose world ended, reads as inactive and ignores every call.
class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(Handle slot) : slot_(slot) {}

    bool IsActive() const;    // exists and not killed
    bool IsPlaying() const;   // active, not paused and not complete
    bool IsComplete() const;  // reached its end (only observable with SetAutoKill(false))
    // Seconds played, delay excluded; Duration includes the loops (infinite for endless loops).
    float Elapsed() const;
    float Duration() const;
    explicit operator bool() const { return IsActive(); }
    bool operator==(const TweenHandle&) const = default;

    // Settings (effective before the tween starts; ease and callbacks may change at any time).
    TweenHandle SetEase(Ease ease) const;
    TweenHandle SetDelay(float seconds) const;
    // loops: number of runs, -1 for endless.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // true: real time, unaffected by the time scale.
    TweenHandle SetUpdate(bool unscaled) const;
    // The end value is an offset from the start value.
    TweenHandle SetRelative(bool relative = true) const;
    TweenHandle SetAutoKill(bool autoKill) const;
    // Identity for Tweens::Kill; an Object also ends the tween when it is destroyed.
    TweenHandle SetTarget(const void* id) const;
    TweenHandle SetTarget(const Object* object) const;

    TweenHandle OnComplete(std::function<void()> fn) const;
    TweenHandle OnUpdate(std::function<void()> fn) const;
    TweenHandle OnKill(std::function<void()> fn) const;

    // complete: first jump to the end and run OnComplete (not for endless loops; nested sequence
    // callbacks are skipped).
    void Kill(bool complete = false) const;
    // Jumps to the end and runs OnComplete (then the tween is killed unless auto-kill is off).
    void Complete() const;
    void Pause() const;
    void Play() const;
    // Back to the start values and playing again (for tweens kept with SetAutoKill(false)).
    void Restart() const;

    Handle slot() const { return slot_; }

private:
    Handle slot_;
};

// A timeline of tweens and callbacks. Build it in the frame it is made (before it starts).
class SequenceHandle : public TweenHandle {
public:
    SequenceHandle() = default;
    explicit SequenceHandle(TweenHandle h) : TweenHandle(h) {}

    // At the current end of the sequence.
    SequenceHandle Append(TweenHandle tween) const;
    // At the start time of the last item added.
    SequenceHandle Join(TweenHandle tween) const;
    SequenceHandle Insert(float atTime, TweenHandle tween) const;
    SequenceHandle AppendCallback(std::function<void()> fn) const;
    SequenceHandle InsertCallback(float atTime, std::function<void()> fn) const;
    SequenceHandle AppendInterval(float seconds) const;
};

namespace Tweens {

// Generic tweens through a getter and a setter (renderers, UI, any value).
TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
// Colour channels are kept within [0, 1] even when the ease overshoots.
TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// Only the alpha of a colour; the other channels are read fresh each frame.
TweenHandle Fade(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration);
// A number from `from` to `to`, handed to `onValue` every frame.
TweenHandle Number(float from, float to, float duration, std::function<void(float)> onValue);

// Transform tweens; the target identity is the transform.
TweenHandle Move(Transform& t, Vec3 end, float duration);
TweenHandle MoveX(Transform& t, float x, float duration);
TweenHandle MoveY(Transform& t, float y, float duration);
TweenHandle LocalMove(Transform& t, Vec3 end, float duration);
TweenHandle LocalMoveX(Transform& t, float x, float duration);
TweenHandle LocalMoveY(Transform& t, float y, float duration);
TweenHandle Scale(Transform& t, Vec3 end, float duration);  // local scale
TweenHandle Scale(Transform& t, float uniform, float duration);
// Degrees about Z.
TweenHandle Rotate(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Fast);
TweenHandle LocalRotate(Transform& t, float degrees, float duration, RotateMode mode = RotateMode::Fast);
// Along a Catmull-Rom curve from the current position through `points`, at constant speed;
// `subdivisions` straight pieces per segment measure it.
TweenHandle Path(Transform& t, std::vector<Vec3> points, float duration, int subdivisions = 10);
TweenHandle LocalPath(Transform& t, std::vector<Vec3> points, float duration, int subdivisions = 10);
// Shakes the local position around where it is, in x and y: `vibrato` vibrations per second (at
// least two), each turning away from the last by 180° ± `randomness` degrees, `strength` world
// units far, shrinking to nothing when `fadeOut`. The shake adds offsets rather than setting the
// position, so a camera that follows something keeps following; when done the offset is zero.
TweenHandle ShakePosition(Transform& t, float duration, float strength, int vibrato = 10,
                          float randomness = 90, bool fadeOut = true);

SequenceHandle Sequence();

// Kills the tweens whose target identity is `target` (not those nested in sequences); returns
// how many.
int Kill(const void* target, bool complete = false);
int Kill(const Object* target, bool complete = false);
void KillAll(bool complete = false);
bool IsTweening(const void* target);
bool IsTweening(const Object* target);
// Live tweens of the current world (sequences count once).
int ActiveCount();

}  // namespace Tweens
}  // namespace eng
