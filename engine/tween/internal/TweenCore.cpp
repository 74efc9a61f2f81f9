/*
 * Computes the state of one tween, or of a whole sequence, at a given time. Goto clamps the
 * position and passes it either to the tweener, which gets an eased fraction, or to the sequence
 * code, which moves its items from the last position to the new one and recurses into nested
 * tweens through GotoNested. position remembers the last time applied, with -1 meaning before the
 * start, and decides which callbacks have been passed. Callbacks are not run here but added to the
 * caller's list.
 */
#include "engine/tween/internal/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng::detail {
namespace {
// More loop wraps than this in one update means a sequence far shorter than a frame: skip ahead.
constexpr int64_t kMaxWrapsPerUpdate = 64;
}  // namespace

// A tween never given to a runner has no slot to return. Nested tweens are freed after this body,
// as members, and return theirs the same way.
TweenCore::~TweenCore() {
    if (runner) runner->Release(*this);
}

TweenCore* TweenCore::Resolve(TweenHandle h) {
    World* w = World::WithId(h.slot().owner);
    return w ? w->tweens().Resolve(h) : nullptr;
}

double TweenCore::FullDuration() const {
    // Handled apart because endless tweens have negative loops, and the product would be a
    // negative duration.
    if (Infinite()) return std::numeric_limits<double>::infinity();
    return LoopDuration() * loops;
}

const TweenCore& TweenCore::Root() const {
    const TweenCore* c = this;
    while (c->parent) c = c->parent;
    return *c;
}

bool TweenCore::TargetsAlive() const {
    // The flags tell a reference that was never set from one whose object is gone; an empty
    // reference alone does not mean a dead target.
    if (hasTargetRef && !targetRef) return false;
    if (hasGuard && !guard) return false;
    for (const Item& it : items)
        if (it.tween && !it.tween->TargetsAlive()) return false;
    return true;
}

// Loops count from 0: with a loop of 2 seconds, position 5 is in loop 2. The exact end belongs to
// the last loop, not to one past it, so three such loops at position 6 still give loop 2.
int64_t TweenCore::LoopOf(double pos) const {
    double d = LoopDuration();
    if (d <= 0) return 0;
    if (!Infinite() && pos >= FullDuration()) return loops - 1;
    return static_cast<int64_t>(std::floor(pos / d));
}

// Position within loop `loop`, turned round on the backward runs of a yoyo.
double TweenCore::LocalOf(double pos, int64_t loop) const {
    double d = LoopDuration();
    if (d <= 0) return 0;
    // At the very end the local position is the full loop, not 0, so a Restart tween finishes on
    // its end value. On a yoyo of 2-second loops, position 2.5 is 0.5 into loop 1, which turns
    // round to 1.5.
    double local = (!Infinite() && pos >= FullDuration()) ? d : pos - static_cast<double>(loop) * d;
    local = std::clamp(local, 0.0, d);
    if (loopType == LoopType::Yoyo && loop % 2 == 1) local = d - local;
    return local;
}

void TweenCore::Goto(double pos, Callbacks* events) {
    pos = std::clamp(pos, 0.0, FullDuration());
    if (isSequence)
        GotoSequence(pos, events);
    else
        GotoTweener(pos);
}

void TweenCore::GotoTweener(double pos) {
    if (!tweener) return;
    if (!started) {
        started = true;
        // Reads the start value just before the first Apply, so a nested tween starts from
        // whatever earlier items have left behind.
        tweener->Startup(relative);
    }
    double d = duration;
    float fraction = 1;
    if (d > 0) {
        int64_t loop = LoopOf(pos);
        fraction = static_cast<float>(LocalOf(pos, loop) / d);
    } else if (loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0) {
        fraction = 0;  // an even number of instant yoyo runs ends where it began
    }
    tweener->Apply(EaseValue(ease, fraction));
    position = pos;
}

void TweenCore::GotoSequence(double pos, Callbacks* events) {
    started = true;
    double d = seqDuration;
    // The sequence's own ease bends its timeline; items see the eased time.
    auto eased = [&](double local) {
        return d > 0 ? d * EaseValue(ease, static_cast<float>(local / d)) : 0.0;
    };
    if (position >= 0 && pos < position) {
        // Driven backwards by a parent: within one loop just move back; across loops start over.
        int64_t loop = LoopOf(pos);
        if (loop == LoopOf(position)) {
            MoveItems(eased(LocalOf(position, loop)), eased(LocalOf(pos, loop)), nullptr);
            position = pos;
            return;
        }
        Rewind();
    }
    double prev = position;
    int64_t fromLoop = prev < 0 ? 0 : LoopOf(prev);
    int64_t toLoop = LoopOf(pos);
    double current = prev < 0 ? -1 : eased(LocalOf(prev, fromLoop));
    // A 0.001 second sequence in a 0.1 second step would wrap about 100 times. Only the last wrap
    // is then played, and the callbacks of the skipped loops do not fire.
    if (toLoop - fromLoop > kMaxWrapsPerUpdate) fromLoop = toLoop - 1;
    for (int64_t loop = fromLoop; loop < toLoop; ++loop) {
        bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
        double end = backwards ? 0 : d;
        MoveItems(current, end, events);
        if (loopType == LoopType::Restart) {
            // Silently returns the items to their start values before the next loop. Setting
            // current to -1 then lets callbacks at time 0 fire again, since the range excludes its
            // lower end.
            MoveItems(end, -1, nullptr);
            current = -1;
        } else {
            current = end;
        }
    }
    MoveItems(current, eased(LocalOf(pos, toLoop)), events);
    position = pos;
}

// Moves every item from sequence time `from` to `to`. Forwards, items run in the order they were
// added and callbacks fire when passed ((from, to]; from = -1 means "before the start"). Backwards,
// items run in reverse order, callbacks stay silent and tweens not yet reached are left alone.
void TweenCore::MoveItems(double from, double to, Callbacks* events) {
    if (to >= from) {
        for (Item& it : items) {
            if (!it.tween) {
                if (events && it.callback && it.at > from && it.at <= to) events->push_back(&it.callback);
                continue;
            }
            TweenCore& c = *it.tween;
            double start = it.at + c.delay;
            double end = start + c.FullDuration();
            // Items wholly outside the range are skipped, but one overlapping it is still brought
            // to its exact end. For an item at 0.4 lasting 0.2, a move from 0.3 to 0.7 clamps 0.3
            // to 0.2.
            if (start > to || end < from) continue;
            c.GotoNested(std::clamp(to - start, 0.0, c.FullDuration()), events);
        }
        return;
    }
    // Reverse order matters when several items change the same value: the earliest one is undone
    // last, and its start value is what remains.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->tween || !it->tween->started) continue;
        TweenCore& c = *it->tween;
        double start = it->at + c.delay;
        double end = start + c.FullDuration();
        if (start > from || end < to) continue;
        c.GotoNested(std::clamp(to - start, 0.0, c.FullDuration()), events);
    }
}

void TweenCore::GotoNested(double pos, Callbacks* events) {
    bool wasComplete = complete;
    Goto(pos, events);
    // Moving back before the end clears the flag, so the completion callback can fire again in a
    // later loop.
    complete = pos >= FullDuration();
    if (!events) return;
    if (onUpdate) events->push_back(&onUpdate);
    if (complete && !wasComplete && onComplete) events->push_back(&onComplete);
}

// Leaves started set, so the start values already read are used again rather than read anew.
void TweenCore::Rewind() {
    if (!started) return;
    if (isSequence) {
        double d = seqDuration;
        double current = position < 0 ? 0 : LocalOf(position, LoopOf(position));
        if (d > 0) current = d * EaseValue(ease, static_cast<float>(current / d));
        MoveItems(current, -1, nullptr);
    } else if (tweener) {
        tweener->Apply(EaseValue(ease, 0));
    }
    position = -1;
    complete = false;
}

// Every check comes before TakeRoot, so a refused tween stays a root and goes on playing by
// itself.
bool TweenCore::AddItem(double at, TweenHandle childHandle) {
    if (!isSequence || killed) return false;
    if (started) {
        Log::Warning("tween: a sequence cannot change once it has started");
        return false;
    }
    TweenCore* child = Resolve(childHandle);
    if (!child || child->killed) {
        Log::Warning("tween: cannot add a killed tween to a sequence");
        return false;
    }
    // Walks up from this sequence to its outermost parent; finding the child there would make an
    // ownership cycle.
    for (const TweenCore* p = this; p; p = p->parent)
        if (p == child) {
            Log::Warning("tween: a sequence cannot contain itself");
            return false;
        }
    if (child->parent || child->started || child->runner != runner) {
        Log::Warning("tween: only a new tween that is not in a sequence can be added to one");
        return false;
    }
    std::unique_ptr<TweenCore> owned = runner->TakeRoot(child);
    if (!owned) return false;
    if (owned->Infinite()) {
        Log::Warning("tween: endless loops inside a sequence run once");
        // Must come before the length is computed below, or the sequence itself would become
        // infinitely long.
        owned->loops = 1;
    }
    owned->parent = this;
    // The sequence grows only if the item ends later than the rest: at 0.5, with delay 0.1 and two
    // loops of 0.4, it ends at 1.4.
    seqDuration = std::max(seqDuration, at + owned->delay + owned->FullDuration());
    lastInsert = at;
    items.push_back({std::move(owned), {}, at});
    return true;
}

}  // namespace eng::detail
