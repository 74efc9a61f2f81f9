/*
 * Turns raw 64-bit draws into ranged integers and floats, and picks the generator that shared
 * callers draw from.
 */
#include "engine/core/Random.h"

#include "engine/core/World.h"

namespace eng {

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened before subtracting, since max - min can overflow int. Range(3, 7) has span 4, giving
    // 3 to 6.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(min + static_cast<int64_t>(gen_() % span));
}

float Random::Range(float min, float max) {
    if (max <= min) return min;
    return min + (max - min) * Value();
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so both 0 and 1 can come out.
    return static_cast<float>(gen_() >> 40) / static_cast<float>((1u << 24) - 1);
}

Random& Random::Shared() {
    if (World* w = World::CurrentOrNull()) return w->random();
    static Random outsideAnyWorld;
    return outsideAnyWorld;
}

}  // namespace eng
