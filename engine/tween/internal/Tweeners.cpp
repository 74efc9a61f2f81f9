/*
 * Moves a value, a position, a rotation or a shake offset along with a tween's progress. Startup
 * has to run before Apply: it reads the current state of the target as the start, and where the
 * relative flag is honoured it takes the end as an offset from there. Apply then receives the
 * eased progress, 0 for the start and 1 for the end, and writes the result to the target at once.
 * The tweeners for a Transform hold a plain reference, so the Transform must outlive them. The
 * Make functions at the end keep the classes private to this unit.
 */
#include "engine/tween/internal/Tweeners.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/internal/CatmullRomPath.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"

namespace eng::detail {
namespace {
// Not clamped, so an ease that overshoots carries through: from 10 to 20 at 1.2 gives 22.
float Mix(float a, float b, float t) {
    return a + (b - a) * t;
}
Vec2 Mix(Vec2 a, Vec2 b, float t) {
    return Vec2::Lerp(a, b, t);
}
Vec3 Mix(Vec3 a, Vec3 b, float t) {
    return Vec3::Lerp(a, b, t);
}
Color Mix(Color a, Color b, float t) {
    Color c = Color::Lerp(a, b, t);
    return {Clamp01(c.r), Clamp01(c.g), Clamp01(c.b), Clamp01(c.a)};
}

float Add(float a, float b) {
    return a + b;
}
Vec2 Add(Vec2 a, Vec2 b) {
    return a + b;
}
Vec3 Add(Vec3 a, Vec3 b) {
    return a + b;
}
Color Add(Color a, Color b) {
    return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}

template <typename T>
class ValueTweener final : public Tweener {
public:
    ValueTweener(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), end_(end) {}
    void Startup(bool relative) override {
        // Without a getter the start stays at T's default, which is 0 for a float.
        if (get_) start_ = get_();
        // Changes end_ in place, so a second relative Startup would add the start again.
        if (relative) end_ = Add(start_, end_);
    }
    void Apply(float e) override {
        if (set_) set_(Mix(start_, end_, e));
    }

private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T start_{};
    T end_;
};

Vec3 ReadPosition(const Transform& t, bool local) {
    return local ? t.localPosition() : t.position();
}
void WritePosition(Transform& t, bool local, Vec3 p) {
    if (local)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
}

class AxisTweener final : public Tweener {
public:
    AxisTweener(Transform& t, bool local, int axis, float end)
        : t_(t), local_(local), axis_(axis), end_(end) {}
    void Startup(bool relative) override {
        Vec3 p = ReadPosition(t_, local_);
        // Every axis value other than 0 means y, here and in Apply.
        start_ = axis_ == 0 ? p.x : p.y;
        if (relative) end_ += start_;
    }
    void Apply(float e) override {
        // Reads the position afresh instead of keeping the one from Startup, so that another tween
        // can move the other coordinates at the same time.
        Vec3 p = ReadPosition(t_, local_);
        (axis_ == 0 ? p.x : p.y) = Mix(start_, end_, e);
        WritePosition(t_, local_, p);
    }

private:
    Transform& t_;
    bool local_;
    int axis_;
    float start_ = 0, end_;
};

class RotateTweener final : public Tweener {
public:
    RotateTweener(Transform& t, bool local, float end, RotateMode mode)
        : t_(t), local_(local), end_(end), mode_(mode) {}
    void Startup(bool relative) override {
        start_ = local_ ? t_.localRotation() : t_.rotation();
        if (relative) {
            // A relative turn is taken as given, in either mode: 720 makes two full turns.
            end_ += start_;
        } else if (mode_ == RotateMode::Fast) {
            // Takes the short way round. fmod keeps the sign of the difference, so delta lies
            // between -360 and 360 and one correction brings it within half a turn. From 350 to 10
            // the difference is -340, which becomes 20, and end_ is set to 370.
            float delta = std::fmod(end_ - start_, 360.0f);
            if (delta > 180) delta -= 360;
            if (delta < -180) delta += 360;
            end_ = start_ + delta;
        }
    }
    void Apply(float e) override {
        float r = Mix(start_, end_, e);
        if (local_)
            t_.SetLocalRotation(r);
        else
            t_.SetRotation(r);
    }

private:
    Transform& t_;
    bool local_;
    float start_ = 0, end_;
    RotateMode mode_;
};

class PathTweener final : public Tweener {
public:
    PathTweener(Transform& t, bool local, std::vector<Vec3> points, int subdivisions)
        : t_(t), local_(local), points_(std::move(points)), subdivisions_(subdivisions) {}
    void Startup(bool relative) override {
        Vec3 start = ReadPosition(t_, local_);
        // The path begins at the current position, so points_ holds just the points after it.
        // Relative points are offsets from that start, not from the point before: from x = 5,
        // offsets 1 and 2 give 6 and 7.
        std::vector<Vec3> all{start};
        for (Vec3 p : points_) all.push_back(relative ? start + p : p);
        path_ = CatmullRomPath(std::move(all), subdivisions_);
    }
    void Apply(float e) override { WritePosition(t_, local_, path_.PointAt(e)); }

private:
    Transform& t_;
    bool local_;
    std::vector<Vec3> points_;
    int subdivisions_;
    CatmullRomPath path_;
};

// Shakes by swinging between random offsets. Startup plans the whole shake as two parallel lists,
// and Apply finds the swing for the current progress and adds the change in offset to the local
// position.
class ShakeTweener final : public Tweener {
public:
    ShakeTweener(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut)
        : t_(t),
          duration_(duration),
          strength_(strength),
          vibrato_(vibrato),
          randomness_(randomness),
          fadeOut_(fadeOut) {}

    void Startup(bool) override {
        // At least two swings, so that there is one outward swing before the return to zero. A
        // vibrato of 10 over 0.5 seconds gives 5.
        int n = std::max(2, static_cast<int>(static_cast<float>(vibrato_) * duration_));
        // Fading shakes also slow down: later swings take longer.
        std::vector<float> weights(n);
        float sum = 0;
        // With fading and four swings the weights are 1, 2, 3 and 4, their sum is 10, and the
        // swings end at 0.1, 0.3, 0.6 and 1.
        for (int i = 0; i < n; ++i) sum += weights[i] = fadeOut_ ? static_cast<float>(i + 1) : 1.0f;
        ends_.clear();
        offsets_.clear();
        float at = 0;
        for (float w : weights) ends_.push_back(at += w / sum);
        // The running sum can miss 1 by a rounding error; the last swing has to end exactly with
        // the shake.
        ends_.back() = 1;
        Random& rnd = Random::Shared();
        float randomness = std::clamp(randomness_, 0.0f, 180.0f);
        float angle = rnd.Range(0.0f, 360.0f);
        float magnitude = std::fabs(strength_);
        for (int i = 0; i < n - 1; ++i) {
            // Turns back by half a circle, give or take the randomness, so the next swing crosses
            // the centre. With randomness 0 the shake stays on one line.
            if (i > 0) angle = angle - 180 + rnd.Range(-randomness, randomness);
            float r = angle * kDeg2Rad;
            offsets_.push_back({std::cos(r) * magnitude, std::sin(r) * magnitude});
            // A strength of 10 over four swings reaches 10, 7.5 and 5 before the final zero.
            if (fadeOut_) magnitude -= std::fabs(strength_) / static_cast<float>(n);
        }
        offsets_.push_back({0, 0});
        applied_ = {0, 0};
    }

    void Apply(float e) override {
        e = Clamp01(e);
        // Finds the first swing that ends at or after e. With ends 0.1, 0.3, 0.6 and 1, e = 0.45
        // picks index 2, halfway from offset 1 to offset 2.
        size_t i = std::lower_bound(ends_.begin(), ends_.end(), e) - ends_.begin();
        i = std::min(i, ends_.size() - 1);
        float from = i == 0 ? 0 : ends_[i - 1];
        float span = ends_[i] - from;
        Vec2 prev = i == 0 ? Vec2{} : offsets_[i - 1];
        Vec2 offset = Vec2::Lerp(prev, offsets_[i], span > 0 ? (e - from) / span : 1.0f);
        Vec2 delta = offset - applied_;
        // Adds just the difference from the offset already applied, so other movement of the
        // transform during the shake is kept, and the final zero offset takes the shake back out.
        t_.SetLocalPosition(t_.localPosition() + Vec3{delta.x, delta.y, 0});
        applied_ = offset;
    }

private:
    Transform& t_;
    float duration_, strength_;
    int vibrato_;
    float randomness_;
    bool fadeOut_;
    std::vector<float> ends_;    // end of each swing as a fraction of the shake
    std::vector<Vec2> offsets_;  // offset reached at the end of each swing; the last is zero
    Vec2 applied_;
};
}  // namespace

std::unique_ptr<Tweener> MakeValueTweener(std::function<float()> get, std::function<void(float)> set,
                                          float end) {
    return std::make_unique<ValueTweener<float>>(std::move(get), std::move(set), end);
}
std::unique_ptr<Tweener> MakeValueTweener(std::function<Vec2()> get, std::function<void(Vec2)> set,
                                          Vec2 end) {
    return std::make_unique<ValueTweener<Vec2>>(std::move(get), std::move(set), end);
}
std::unique_ptr<Tweener> MakeValueTweener(std::function<Vec3()> get, std::function<void(Vec3)> set,
                                          Vec3 end) {
    return std::make_unique<ValueTweener<Vec3>>(std::move(get), std::move(set), end);
}
std::unique_ptr<Tweener> MakeValueTweener(std::function<Color()> get, std::function<void(Color)> set,
                                          Color end) {
    return std::make_unique<ValueTweener<Color>>(std::move(get), std::move(set), end);
}

std::unique_ptr<Tweener> MakeAxisTweener(Transform& t, bool local, int axis, float end) {
    return std::make_unique<AxisTweener>(t, local, axis, end);
}

std::unique_ptr<Tweener> MakeRotateTweener(Transform& t, bool local, float degrees, RotateMode mode) {
    return std::make_unique<RotateTweener>(t, local, degrees, mode);
}

std::unique_ptr<Tweener> MakePathTweener(Transform& t, bool local, std::vector<Vec3> points,
                                         int subdivisions) {
    return std::make_unique<PathTweener>(t, local, std::move(points), subdivisions);
}

std::unique_ptr<Tweener> MakeShakeTweener(Transform& t, float duration, float strength, int vibrato,
                                          float randomness, bool fadeOut) {
    return std::make_unique<ShakeTweener>(t, duration, strength, vibrato, randomness, fadeOut);
}

}  // namespace eng::detail
