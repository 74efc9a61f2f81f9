#pragma once
// Small synthesis kit for the sound effects and music: a sample buffer with tones, noise,
// filters and envelopes. Times are in seconds, frequencies in Hz, levels 0..1.
#include <cstddef>
#include <vector>

#include "Rng.h"
#include "Wav.h"

namespace cg {

class Biquad {
public:
    static Biquad LowPass(double freq, double q = 0.707);
    static Biquad HighPass(double freq, double q = 0.707);
    static Biquad BandPass(double freq, double q);
    // Takes another filter's coefficients but keeps this one's memory (for sweeps).
    void Retune(const Biquad& shape);
    double Run(double x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

struct Voice {
    double freq = 440;      // start pitch
    double freqEnd = 0;     // glide to this pitch over the length (0: no glide)
    double length = 0.3;    // seconds
    double attack = 0.005;  // seconds
    double decay = 0.15;    // exponential decay time constant
    double level = 0.5;
    // Partials as (ratio, level); empty means a plain sine.
    std::vector<std::pair<double, double>> partials;
};

class Buffer {
public:
    explicit Buffer(double seconds);
    size_t Size() const { return samples_.size(); }
    double Seconds() const { return static_cast<double>(samples_.size()) / kSampleRate; }

    // Adds a tone starting at `at`; with `wrap`, anything past the end continues at the start
    // (for seamless music loops).
    void Tone(double at, const Voice& v, bool wrap = false);
    // Filtered noise burst. `sweepTo` > 0 moves the band-pass centre from `freq` to it.
    void Noise(double at, double length, double freq, double sweepTo, double q, double attack, double decay,
               double level, Rng& rng);
    // Brown (integrated) noise through a low-pass: rumble.
    void Rumble(double at, double length, double cutoff, double attack, double decay, double level, Rng& rng);

    void LowPass(double freq, bool loop = false);
    // A circular feedback echo, so a loop's echo tail wraps around.
    void Echo(double delay, double feedback, double mix);
    // Scales so the loudest sample is `peak`.
    void Normalize(double peak);
    // Linear fades at both ends against clicks (not for loops).
    void FadeEdges(double in, double out);

    std::vector<float> Samples() const;

private:
    std::vector<double> samples_;
};

}  // namespace cg
