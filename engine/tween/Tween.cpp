/*
 * Builds tweens and sequences, hands them to a runner and lets callers steer them through handles.
 * Handle calls look up their core through Live first, so on a killed or stale handle they change
 * nothing, and setters still return the handle for chaining. The factories wrap a getter and
 * setter, or a special tweener, in a core; those for a Transform also attach a target and a guard.
 * Delay, loops and relative mode can be changed only until the core has started.
 */
#include "engine/tween/Tween.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/internal/TweenCore.h"
#include "engine/tween/internal/Tweeners.h"

namespace eng {

using detail::TweenCore;
using detail::TweenRunner;

namespace {
// Settings apply to tweens not yet killed (nested ones die with their sequence); a killed or stale
// handle ignores them.
TweenCore* Live(TweenHandle h) {
    TweenCore* c = TweenCore::Resolve(h);
    // The root is checked too, so a nested tween counts as dead once its sequence is killed,
    // whatever its own flag says.
    return c && !c->killed && !c->Root().killed ? c : nullptr;
}

std::unique_ptr<TweenCore> MakeCore(std::unique_ptr<detail::Tweener> tweener, float duration, Ease ease) {
    auto core = std::make_unique<TweenCore>();
    core->tweener = std::move(tweener);
    // Negative durations become 0, and so does NaN, because the comparison is false for it.
    core->duration = duration > 0 ? duration : 0;
    core->ease = ease;
    return core;
}

// Sets no target or guard, so whatever the getter and setter capture must stay valid while the
// tween runs, unless the caller kills it first.
TweenHandle AddTween(std::unique_ptr<detail::Tweener> tweener, float duration, Ease ease = Ease::OutQuad) {
    return TweenRunner::Current().Add(MakeCore(std::move(tweener), duration, ease));
}

// A transform tween: the transform is the target and its object guards every access.
TweenHandle AddTransformTween(Transform& t, std::unique_ptr<detail::Tweener> tweener, float duration,
                              Ease ease = Ease::OutQuad) {
    auto core = MakeCore(std::move(tweener), duration, ease);
    // Taken before the move below, which empties core.
    TweenCore* c = core.get();
    c->target = &t;
    c->guard = &t.gameObject();
    c->hasGuard = true;
    // Goes to the runner of the object's own world, which need not be the current one that
    // AddTween uses.
    return t.gameObject().world().tweens().Add(std::move(core));
}
}  // namespace

// ---- TweenHandle ----

bool TweenHandle::IsActive() const {
    return Live(*this) != nullptr;
}

bool TweenHandle::IsPlaying() const {
    TweenCore* c = Live(*this);
    if (!c) return false;
    const TweenCore& root = c->Root();
    // Pausing is held on the root, so a nested tween plays only while its sequence does. Its own
    // complete flag counts as well, since it may end before the sequence.
    return root.playing && !root.complete && !c->complete;
}

bool TweenHandle::IsComplete() const {
    TweenCore* c = Live(*this);
    // True only while the finished core still lives; once it is killed, Live returns null and the
    // answer is false.
    return c && c->complete;
}

float TweenHandle::Elapsed() const {
    TweenCore* c = Live(*this);
    if (!c) return 0;
    if (c->parent) return static_cast<float>(std::max(0.0, c->position));
    // The elapsed time includes the delay: with a delay of 0.5, an elapsed 0.8 reports 0.3, and an
    // elapsed 0.3 reports 0 instead of -0.2. A nested tween reports its position instead.
    return static_cast<float>(std::max(0.0, c->elapsed - c->delay));
}

float TweenHandle::Duration() const {
    TweenCore* c = Live(*this);
    return c ? static_cast<float>(c->FullDuration()) : 0.0f;
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (TweenCore* c = Live(*this)) c->ease = ease;
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    // Ignored after the start and inside a sequence, where the insert time places the tween.
    if (TweenCore* c = Live(*this); c && !c->started && !c->parent) c->delay = seconds > 0 ? seconds : 0;
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (TweenCore* c = Live(*this); c && !c->started && !c->parent) {
        // Negative counts are all stored as -1 and 0 becomes 1, so -3 gives -1, 0 gives 1 and 4
        // stays 4.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    }
    return *this;
}

TweenHandle TweenHandle::SetUpdate(bool unscaled) const {
    if (TweenCore* c = Live(*this)) c->unscaled = unscaled;
    return *this;
}

TweenHandle TweenHandle::SetRelative(bool relative) const {
    // Unlike delay and loops, this can still be set on a nested tween, as long as it has not
    // started.
    if (TweenCore* c = Live(*this); c && !c->started) c->relative = relative;
    return *this;
}

TweenHandle TweenHandle::SetAutoKill(bool autoKill) const {
    if (TweenCore* c = Live(*this)) c->autoKill = autoKill;
    return *this;
}

TweenHandle TweenHandle::SetTarget(const void* id) const {
    if (TweenCore* c = Live(*this)) {
        c->target = id;
        // Drops the reference left by an earlier SetTarget with an Object, so the two forms do not
        // mix.
        c->targetRef = nullptr;
        c->hasTargetRef = false;
    }
    return *this;
}

TweenHandle TweenHandle::SetTarget(const Object* object) const {
    if (TweenCore* c = Live(*this)) {
        c->target = object;
        // The raw address is kept beside the reference. The const_cast is needed because the
        // reference takes a non-const Object.
        c->targetRef = const_cast<Object*>(object);
        c->hasTargetRef = object != nullptr;
    }
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    if (TweenCore* c = Live(*this)) c->onComplete = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnUpdate(std::function<void()> fn) const {
    if (TweenCore* c = Live(*this)) c->onUpdate = std::move(fn);
    return *this;
}

TweenHandle TweenHandle::OnKill(std::function<void()> fn) const {
    if (TweenCore* c = Live(*this)) c->onKill = std::move(fn);
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    // Uses the runner stored in the core, so the kill reaches the right one even when another
    // world is current.
    if (TweenCore* c = Live(*this)) c->runner->Kill(*c, complete);
}

void TweenHandle::Complete() const {
    if (TweenCore* c = Live(*this)) c->runner->Complete(*c);
}

void TweenHandle::Pause() const {
    // Does nothing on a nested tween; pause the sequence instead, whose flag IsPlaying reads
    // through the root.
    if (TweenCore* c = Live(*this); c && !c->parent) c->playing = false;
}

void TweenHandle::Play() const {
    // A completed tween is not set playing again here; Restart is the call for that.
    if (TweenCore* c = Live(*this); c && !c->parent && !c->complete) c->playing = true;
}

void TweenHandle::Restart() const {
    if (TweenCore* c = Live(*this)) c->runner->Restart(*c);
}

// ---- SequenceHandle ----

SequenceHandle SequenceHandle::Append(TweenHandle tween) const {
    // Append places the tween at the sequence's current end, Join at lastInsert, the start of the
    // latest insertion.
    if (TweenCore* s = Live(*this)) s->AddItem(s->seqDuration, tween);
    return *this;
}

SequenceHandle SequenceHandle::Join(TweenHandle tween) const {
    if (TweenCore* s = Live(*this)) s->AddItem(s->lastInsert, tween);
    return *this;
}

SequenceHandle SequenceHandle::Insert(float atTime, TweenHandle tween) const {
    if (TweenCore* s = Live(*this)) s->AddItem(atTime > 0 ? atTime : 0, tween);
    return *this;
}

SequenceHandle SequenceHandle::AppendCallback(std::function<void()> fn) const {
    // The end is read here as the insert time. InsertCallback then makes the remaining checks,
    // including whether this is a sequence at all.
    if (TweenCore* s = Live(*this)) InsertCallback(static_cast<float>(s->seqDuration), std::move(fn));
    return *this;
}

SequenceHandle SequenceHandle::InsertCallback(float atTime, std::function<void()> fn) const {
    TweenCore* s = Live(*this);
    if (!s || !s->isSequence) return *this;
    if (s->started) {
        Log::Warning("tween: a sequence cannot change once it has started");
        return *this;
    }
    double at = atTime > 0 ? atTime : 0;
    // An item with no tween, only a function. It takes no time itself but can lengthen the
    // sequence: at 5 in a 2 s sequence it moves the end to 5, while at 1 the end stays at 2.
    s->items.push_back({nullptr, std::move(fn), at});
    s->lastInsert = at;
    s->seqDuration = std::max(s->seqDuration, at);
    return *this;
}

SequenceHandle SequenceHandle::AppendInterval(float seconds) const {
    TweenCore* s = Live(*this);
    // After the start the interval is ignored, here without the warning InsertCallback gives.
    if (!s || !s->isSequence || s->started) return *this;
    // The gap counts as the latest insertion. Adding 1 s to a 2 s sequence sets lastInsert to 2
    // and the end to 3, so a Join starts with the gap and an Append after it.
    s->lastInsert = s->seqDuration;
    s->seqDuration += seconds > 0 ? seconds : 0;
    return *this;
}

// ---- factories ----

namespace Tweens {

using detail::MakeValueTweener;

// The To overloads differ only in value type. They start with the OutQuad ease of AddTween until
// SetEase changes it.
TweenHandle To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return AddTween(MakeValueTweener(std::move(get), std::move(set), end), duration);
}

TweenHandle To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return AddTween(MakeValueTweener(std::move(get), std::move(set), end), duration);
}

TweenHandle To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return AddTween(MakeValueTweener(std::move(get), std::move(set), end), duration);
}

TweenHandle To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return AddTween(MakeValueTweener(std::move(get), std::move(set), end), duration);
}

TweenHandle Fade(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration) {
    auto getAlpha = [get] { return get().a; };
    auto setAlpha = [get, set](float a) {
        // The colour is read afresh on each call and only alpha is replaced, so red, green and
        // blue changed by other code meanwhile are kept.
        Color c = get();
        // Eases that overshoot, such as OutBack, can push the value outside 0 to 1.
        c.a = Clamp01(a);
        set(c);
    };
    return AddTween(MakeValueTweener(getAlpha, setAlpha, endAlpha), duration);
}

TweenHandle Number(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns the fixed start value, so nothing outside has to hold the number.
    return AddTween(MakeValueTweener([from] { return from; }, std::move(onValue), to), duration);
}

TweenHandle Move(Transform& t, Vec3 end, float duration) {
    // The lambdas copy this bare pointer, which does not keep the Transform alive; they rely on
    // the guard that AddTransformTween sets.
    Transform* p = &t;
    return AddTransformTween(
        t, MakeValueTweener([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end),
        duration);
}

TweenHandle MoveX(Transform& t, float x, float duration) {
    // The flag chooses world (false) or local (true) space, and the number the axis, 0 for x and 1
    // for y. The other axis factories follow the same pattern.
    return AddTransformTween(t, detail::MakeAxisTweener(t, false, 0, x), duration);
}

TweenHandle MoveY(Transform& t, float y, float duration) {
    return AddTransformTween(t, detail::MakeAxisTweener(t, false, 1, y), duration);
}

TweenHandle LocalMove(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return AddTransformTween(
        t, MakeValueTweener([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end),
        duration);
}

TweenHandle LocalMoveX(Transform& t, float x, float duration) {
    return AddTransformTween(t, detail::MakeAxisTweener(t, true, 0, x), duration);
}

TweenHandle LocalMoveY(Transform& t, float y, float duration) {
    return AddTransformTween(t, detail::MakeAxisTweener(t, true, 1, y), duration);
}

TweenHandle Scale(Transform& t, Vec3 end, float duration) {
    Transform* p = &t;
    return AddTransformTween(
        t, MakeValueTweener([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end),
        duration);
}

TweenHandle Scale(Transform& t, float uniform, float duration) {
    return Scale(t, Vec3{uniform, uniform, uniform}, duration);
}

TweenHandle Rotate(Transform& t, float degrees, float duration, RotateMode mode) {
    return AddTransformTween(t, detail::MakeRotateTweener(t, false, degrees, mode), duration);
}

TweenHandle LocalRotate(Transform& t, float degrees, float duration, RotateMode mode) {
    return AddTransformTween(t, detail::MakeRotateTweener(t, true, degrees, mode), duration);
}

TweenHandle Path(Transform& t, std::vector<Vec3> points, float duration, int subdivisions) {
    return AddTransformTween(t, detail::MakePathTweener(t, false, std::move(points), subdivisions), duration);
}

TweenHandle LocalPath(Transform& t, std::vector<Vec3> points, float duration, int subdivisions) {
    return AddTransformTween(t, detail::MakePathTweener(t, true, std::move(points), subdivisions), duration);
}

TweenHandle ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                          bool fadeOut) {
    // Linear keeps the shake evenly spread over its duration; under the default OutQuad, progress
    // would already be 0.75 at half time.
    return AddTransformTween(t, detail::MakeShakeTweener(t, duration, strength, vibrato, randomness, fadeOut),
                             duration, Ease::Linear);
}

SequenceHandle Sequence() {
    // Skips MakeCore because a sequence has no tweener, and its length grows as items are added.
    // Linear ease keeps its time even, so that nested tweens are shaped by their own eases alone.
    auto core = std::make_unique<TweenCore>();
    core->isSequence = true;
    core->ease = Ease::Linear;
    return SequenceHandle(TweenRunner::Current().Add(std::move(core)));
}

int Kill(const void* target, bool complete) {
    // Searches the current world's runner, while transform tweens live in their object's world, so
    // that world must be current for them to be found.
    return TweenRunner::Current().KillTarget(target, complete);
}
int Kill(const Object* target, bool complete) {
    // The cast selects the const void* overload; without it this function would call itself
    // without end. IsTweening below does the same.
    return Kill(static_cast<const void*>(target), complete);
}
void KillAll(bool complete) {
    TweenRunner::Current().KillAll(complete);
}
bool IsTweening(const void* target) {
    return TweenRunner::Current().IsTweening(target);
}
bool IsTweening(const Object* target) {
    return IsTweening(static_cast<const void*>(target));
}
int ActiveCount() {
    return TweenRunner::Current().ActiveCount();
}

}  // namespace Tweens
}  // namespace eng
