/*
 * Runs coroutines in step with the frame. Start resumes a routine at once, its awaiter records a
 * wait on the task in g_current, and the two Tick calls resume tasks whose wait is over. A task
 * holds the root frame, which it owns, and the innermost suspended frame, which is the one
 * resumed, so a child continues directly and hands control back to its parent when it ends. Ended
 * or stopped tasks are first marked, and Sweep frees them once no Resume is on the stack.
 */
#include "engine/time/Routine.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {
// The task whose code is executing, null outside Resume. Awaiters are not given a scheduler, so
// this is how they find where to record their wait.
Scheduler::Task* g_current = nullptr;

Scheduler::Task& RequireTask(const char* what) {
    if (!g_current) {
        Log::Errorf("routine wait {} outside a running routine", what);
        std::terminate();
    }
    return *g_current;
}
}  // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        // The frame held so far has to be destroyed before its handle is overwritten, or it would
        // leak; the self-check keeps a self-move from destroying its own frame.
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(handle_type h) noexcept {
    auto cont = h.promise().continuation;
    if (cont) {
        // From here the parent is the innermost frame, so its next wait must resume it and not the
        // ended child.
        if (g_current) g_current->current = cont;
        return cont;
    }
    // A root has no continuation: control returns to Resume, and the frame stays suspended at its
    // end so that done() and the stored error can still be read.
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) {
    h_.promise().continuation = parent;
    if (g_current) g_current->current = h_;
    // Returning the child's handle starts it at once, within the same Resume as the parent.
    return h_;
}

void Routine::await_resume() {
    // A child's exception surfaces at the parent's co_await, where it can be caught; uncaught, it
    // climbs to the root and Resume logs it.
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

// ---- awaiters ----

void NextFrame::await_suspend(std::coroutine_handle<>) const {
    auto& t = RequireTask("NextFrame");
    t.wait = {Scheduler::WaitKind::NextFrame, 0, World::Current().time().frameCount, {}};
}

void EndOfFrame::await_suspend(std::coroutine_handle<>) const {
    auto& t = RequireTask("EndOfFrame");
    t.wait = {Scheduler::WaitKind::EndOfFrame, 0, World::Current().time().frameCount, {}};
}

void Seconds::await_suspend(std::coroutine_handle<>) const {
    auto& t = RequireTask("Seconds");
    auto& ts = World::Current().time();
    // The deadline is absolute: 0.5 s asked for at time 10 ends at 10.5. The frame number makes
    // even a zero wait last until a later frame. Ready compares with the scheduler's own world, so
    // that world must be current while its routines run.
    t.wait = {Scheduler::WaitKind::GameTime, ts.time + seconds, ts.frameCount, {}};
}

void RealSeconds::await_suspend(std::coroutine_handle<>) const {
    auto& t = RequireTask("RealSeconds");
    auto& ts = World::Current().time();
    t.wait = {Scheduler::WaitKind::RealTime, ts.unscaledTime + seconds, ts.frameCount, {}};
}

void Until::await_suspend(std::coroutine_handle<>) const {
    auto& t = RequireTask("Until");
    t.wait = {Scheduler::WaitKind::Until, 0, World::Current().time().frameCount, predicate};
}

// ---- Scheduler ----

Scheduler::Task* Scheduler::CurrentTask() { return g_current; }

Scheduler::~Scheduler() {
    for (auto& t : tasks_)
        if (t->root) t->root.destroy();
}

RoutineHandle Scheduler::Start(Routine routine, Component* owner) {
    if (!routine.valid()) return {};
    auto task = std::make_unique<Task>();
    task->id = nextId_++;
    task->owner = owner;
    // Lets the ticks tell a routine that lost its owner from one that had none.
    task->hasOwner = owner != nullptr;
    task->root = routine.Release();
    task->current = task->root;
    // Tasks are held by pointer, so this reference survives tasks_ growing when the routine starts
    // others.
    Task& t = *task;
    tasks_.push_back(std::move(task));
    Resume(t);
    // The id is copied before Sweep, which frees the task if the routine ended without waiting.
    RoutineHandle h{t.id};
    if (depth_ == 0) Sweep();
    return h;
}

void Scheduler::Resume(Task& t) {
    Task* saved = g_current;
    g_current = &t;
    t.running = true;
    // Clears the old wait. If the routine suspends without recording a new one, the kind stays
    // None and Ready does not pick it again.
    t.wait = {};
    // While depth_ is above zero Sweep does nothing, so a routine can stop itself without its
    // frame being freed under it.
    ++depth_;
    t.current.resume();
    --depth_;
    t.running = false;
    g_current = saved;
    if (t.root.done()) {
        if (t.root.promise().error) {
            try {
                std::rethrow_exception(t.root.promise().error);
            } catch (const std::exception& e) {
                Log::Errorf("routine failed: {}", e.what());
            } catch (...) {
                Log::Error("routine failed");
            }
        }
        t.finished = true;
    }
}

bool Scheduler::Ready(const Task& t, bool endOfFrame) const {
    if (t.finished || t.running) return false;
    const auto& ts = world_.time();
    switch (t.wait.kind) {
        case WaitKind::None: return false;
        case WaitKind::EndOfFrame: return endOfFrame;
        case WaitKind::NextFrame: return !endOfFrame && ts.frameCount > t.wait.frame;
        case WaitKind::GameTime: return !endOfFrame && ts.frameCount > t.wait.frame && ts.time >= t.wait.until;
        case WaitKind::RealTime:
            return !endOfFrame && ts.frameCount > t.wait.frame && ts.unscaledTime >= t.wait.until;
        // No frame check here, so a wait recorded earlier in the same frame can end in this
        // frame's tick.
        case WaitKind::Until: return !endOfFrame && t.wait.predicate && t.wait.predicate();
    }
    return false;
}

void Scheduler::TickFrame() {
    // The count is fixed up front, so tasks started during the pass are left for a later one.
    // Indexing is used because push_back may move the vector's storage.
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.hasOwner && !t.owner) t.finished = true;
        if (Ready(t, false)) Resume(t);
    }
    Sweep();
}

void Scheduler::TickEndOfFrame() {
    size_t n = tasks_.size();
    for (size_t i = 0; i < n; ++i) {
        Task& t = *tasks_[i];
        if (t.hasOwner && !t.owner) t.finished = true;
        if (Ready(t, true)) Resume(t);
    }
    Sweep();
}

void Scheduler::Sweep() {
    if (depth_ > 0) return;
    auto it = std::remove_if(tasks_.begin(), tasks_.end(), [](const std::unique_ptr<Task>& t) {
        if (!t->finished || t->running) return false;
        // Destroying the root also frees a child awaited as a temporary, since that Routine lives
        // in its parent's frame.
        if (t->root) t->root.destroy();
        return true;
    });
    tasks_.erase(it, tasks_.end());
}

void Scheduler::Stop(RoutineHandle h) {
    for (auto& t : tasks_)
        if (t->id == h.id) t->finished = true;
    Sweep();
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& t : tasks_)
        if (t->hasOwner && t->owner.Get() == owner) t->finished = true;
    Sweep();
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    for (auto& t : tasks_)
        if (t->id == h.id) return !t->finished;
    return false;
}

size_t Scheduler::Count() const {
    return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](auto& t) { return !t->finished; }));
}

// ---- helpers ----

namespace {
Routine DelayRoutine(float seconds, bool unscaled, std::function<void()> fn) {
    if (unscaled)
        co_await RealSeconds{seconds};
    else
        co_await Seconds{seconds};
    if (fn) fn();
}
}  // namespace

RoutineHandle DelayedCall(float seconds, std::function<void()> fn, bool unscaled, Component* owner) {
    return World::Current().scheduler().Start(DelayRoutine(seconds, unscaled, std::move(fn)), owner);
}

RoutineHandle StartRoutine(Routine routine) { return World::Current().scheduler().Start(std::move(routine)); }
void StopRoutine(RoutineHandle h) { World::Current().scheduler().Stop(h); }

}  // namespace eng
