#pragma once
// The kinds of tweener: plain values through a getter and setter, one axis of a position, a Z
// rotation, a Catmull-Rom path and a position shake. Used by engine/tween/Tween.cpp.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/internal/TweenCore.h"

namespace eng::detail {

std::unique_ptr<Tweener> MakeValueTweener(std::function<float()> get, std::function<void(float)> set,
                                          float end);
std::unique_ptr<Tweener> MakeValueTweener(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end);
std::unique_ptr<Tweener> MakeValueTweener(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end);
std::unique_ptr<Tweener> MakeValueTweener(std::function<Color()> get, std::function<void(Color)> set,
                                          Color end);

// axis 0 = x, 1 = y; the other coordinates are left as they are each frame.
std::unique_ptr<Tweener> MakeAxisTweener(Transform& t, bool local, int axis, float end);
std::unique_ptr<Tweener> MakeRotateTweener(Transform& t, bool local, float degrees, RotateMode mode);
std::unique_ptr<Tweener> MakePathTweener(Transform& t, bool local, std::vector<Vec3> points,
                                         int subdivisions);
std::unique_ptr<Tweener> MakeShakeTweener(Transform& t, float duration, float strength, int vibrato,
                                          float randomness, bool fadeOut);

}  // namespace eng::detail
