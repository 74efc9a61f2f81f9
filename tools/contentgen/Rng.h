#pragma once
// The generator's only source of variation: a small fixed-algorithm generator seeded from the
// output path, so each picture is the same on every machine and independent of the others.
#include <cstdint>
#include <string_view>

namespace cg {

uint64_t HashText(std::string_view text);

class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed ^ 0x9e3779b97f4a7c15ull) {}
    uint64_t Next();
    // [0, 1)
    double Unit();
    // [lo, hi)
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // [lo, hi], whole numbers
    int Int(int lo, int hi);

private:
    uint64_t state_;
};

}  // namespace cg
