#pragma once
// One seedable generator so a seed replays a whole session.
#include <cstdint>
#include <random>

namespace eng {

class Random {
public:
    explicit Random(uint64_t seed = 12345) : gen_(seed) {}
    void Seed(uint64_t seed) { gen_.seed(seed); }

    // [min, max); returns min when max <= min.
    int Range(int min, int max);
    // [min, max], both ends included.
    float Range(float min, float max);
    // [0, 1].
    float Value();

    // The game's generator: the current world's. With no world (tools, table checks) a
    // process-wide one stands in.
    static Random& Shared();

private:
    std::mt19937_64 gen_;
};

}  // namespace eng
