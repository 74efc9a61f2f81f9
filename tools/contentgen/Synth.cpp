/*
 * Builds sound by adding tones, noise and rumble into a sample buffer and then shaping the sum.
 * The sources add to what is already there, so their order matters only through the draws from a
 * shared Rng. Filtering, echo, scaling and fades work on the mix as it stands and so belong after
 * the sources, with Normalize behind whatever else can raise the peak. Noise, Rumble and LowPass
 * pass samples through a Biquad, whose memory links each output to the ones before.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace cg {

namespace {

constexpr double kTwoPi = 6.283185307179586;

}  // namespace

// w is the cutoff as an angle per sample, so freq must stay below half the sample rate. Dividing
// by a0 lets Run treat the factor of the output itself as 1. The gain for a constant level is 1.
Biquad Biquad::LowPass(double freq, double q) {
    Biquad b;
    double w = kTwoPi * freq / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    b.b0_ = (1 - c) / 2 / a0;
    b.b1_ = (1 - c) / a0;
    b.b2_ = (1 - c) / 2 / a0;
    b.a1_ = -2 * c / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

// The b terms add up to zero, so a constant level is removed, while the top of the range passes
// with gain 1.
Biquad Biquad::HighPass(double freq, double q) {
    Biquad b;
    double w = kTwoPi * freq / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    b.b0_ = (1 + c) / 2 / a0;
    b.b1_ = -(1 + c) / a0;
    b.b2_ = (1 + c) / 2 / a0;
    b.a1_ = -2 * c / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

// The gain at freq is 1 whatever the q; a higher q narrows the band and so lets less of a noise
// through.
Biquad Biquad::BandPass(double freq, double q) {
    Biquad b;
    double w = kTwoPi * freq / kSampleRate, alpha = std::sin(w) / (2 * q), c = std::cos(w), a0 = 1 + alpha;
    b.b0_ = alpha / a0;
    b.b1_ = 0;
    b.b2_ = -alpha / a0;
    b.a1_ = -2 * c / a0;
    b.a2_ = (1 - alpha) / a0;
    return b;
}

// Clearing the stored inputs and outputs at each step of a sweep would be heard as clicks.
void Biquad::Retune(const Biquad& shape) {
    b0_ = shape.b0_;
    b1_ = shape.b1_;
    b2_ = shape.b2_;
    a1_ = shape.a1_;
    a2_ = shape.a2_;
}

double Biquad::Run(double x) {
    double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older value moves on before the newer one overwrites it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

// Rounds rather than truncates, so binary fractions cannot cost a length such as 0.48 s its last
// sample.
Buffer::Buffer(double seconds) : samples_(static_cast<size_t>(std::lround(seconds * kSampleRate)), 0.0) {}

void Buffer::Tone(double at, const Voice& v, bool wrap) {
    size_t start = static_cast<size_t>(std::max(0.0, at) * kSampleRate);
    size_t n = static_cast<size_t>(v.length * kSampleRate);
    std::vector<std::pair<double, double>> partials = v.partials;
    if (partials.empty()) partials = {{1.0, 1.0}};
    // Each partial is a rotating phasor with its own decay: higher partials fade faster, as
    // struck things do. Rotations and decays are per-sample factors, so no sin/exp per sample.
    struct Osc {
        double re, im, rotRe, rotIm, amp, fade;
    };
    std::vector<Osc> osc;
    for (const auto& [ratio, level] : partials) {
        // The fundamental has ratio 1 and gets no extra fade. A partial at 5.4 loses a further
        // factor of e every 1 / (4.4 × 2) ≈ 0.114 s.
        osc.push_back({1, 0, 1, 0, level, std::exp(-(ratio - 1) * 2.0 / kSampleRate)});
    }
    // Changes the rotation and leaves the phase alone, so the wave has no jump when the pitch
    // moves.
    auto retune = [&](double f) {
        for (size_t k = 0; k < osc.size(); ++k) {
            double w = kTwoPi * f * partials[k].first / kSampleRate;
            osc[k].rotRe = std::cos(w);
            osc[k].rotIm = std::sin(w);
        }
    };
    retune(v.freq);
    double decay = std::exp(-1.0 / (v.decay * kSampleRate)), env = 1;
    double attackSamples = std::max(v.attack, 1e-4) * kSampleRate, tailSamples = 0.01 * kSampleRate;
    for (size_t i = 0; i < n; ++i) {
        size_t to = start + i;
        if (to >= samples_.size()) {
            if (!wrap) break;
            to %= samples_.size();
        }
        if (v.freqEnd > 0 && i % 32 == 0) {
            // Glides by equal ratios, as the ear hears pitch: from 700 to 190 Hz the midpoint is
            // about 365 Hz, not 445.
            retune(v.freq * std::pow(v.freqEnd / v.freq, static_cast<double>(i) / n));
        }
        // Rounding slowly pulls the phasor's length away from 1, and the loudness with it.
        if (i % 1024 == 0) {
            for (Osc& o : osc) {
                double mag = std::hypot(o.re, o.im);
                o.re /= mag;
                o.im /= mag;
            }
        }
        double s = 0;
        for (Osc& o : osc) {
            double re = o.re * o.rotRe - o.im * o.rotIm;
            o.im = o.re * o.rotIm + o.im * o.rotRe;
            o.re = re;
            s += o.amp * o.im;
            o.amp *= o.fade;
        }
        double shape = std::min(1.0, static_cast<double>(i) / attackSamples) *
                       std::min(1.0, static_cast<double>(n - i) / tailSamples);  // no click at the cut
        samples_[to] += v.level * env * shape * s;
        env *= decay;
    }
}

// The start is not clamped as in Tone, so it must not be negative. One random number is drawn per
// sample written, so a burst cut off by the buffer's end shifts what a shared Rng yields next.
void Buffer::Noise(double at, double length, double freq, double sweepTo, double q, double attack,
                   double decay, double level, Rng& rng) {
    size_t start = static_cast<size_t>(at * kSampleRate), n = static_cast<size_t>(length * kSampleRate);
    Biquad filter = Biquad::BandPass(freq, q);
    for (size_t i = 0; i < n && start + i < samples_.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        if (sweepTo > 0 && i % 64 == 0)
            filter.Retune(Biquad::BandPass(freq * std::pow(sweepTo / freq, t / length), q));
        double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-t / decay);
        double tail = std::min(1.0, (length - t) / 0.01);
        samples_[start + i] += level * env * tail * filter.Run(rng.Range(-1, 1));
    }
}

void Buffer::Rumble(double at, double length, double cutoff, double attack, double decay, double level,
                    Rng& rng) {
    size_t start = static_cast<size_t>(at * kSampleRate), n = static_cast<size_t>(length * kSampleRate);
    Biquad lp = Biquad::LowPass(cutoff);
    double brown = 0;
    for (size_t i = 0; i < n && start + i < samples_.size(); ++i) {
        double t = static_cast<double>(i) / kSampleRate;
        // The leak of 0.995 keeps the sum from wandering off: it stays within 0.05 / 0.005 = 10.
        // The level is therefore not a peak, and the result needs scaling.
        brown = 0.995 * brown + 0.05 * rng.Range(-1, 1);
        double env = std::min(1.0, t / std::max(attack, 1e-4)) * std::exp(-t / decay);
        double tail = std::min(1.0, (length - t) / 0.05);
        samples_[start + i] += level * env * tail * lp.Run(brown);
    }
}

void Buffer::LowPass(double freq, bool loop) {
    Biquad lp = Biquad::LowPass(freq);
    // For a loop the filter first runs once around so it enters the real pass in the state the
    // loop's end leaves it in.
    if (loop) {
        // The results are dropped; this pass only fills the filter's memory.
        for (double s : samples_) lp.Run(s);
    }
    for (double& s : samples_) s = lp.Run(s);
}

// Each repeat is the one before times feedback, so 0.5 gives 0.5, 0.25 and so on; keep it below 1.
// A delay of zero samples, or as long as the buffer, adds nothing.
void Buffer::Echo(double delay, double feedback, double mix) {
    size_t d = static_cast<size_t>(delay * kSampleRate), n = samples_.size();
    if (d == 0 || d >= n) return;
    std::vector<double> wet(n, 0.0);
    // Two passes around the loop let the feedback settle into a steady, wrapping tail.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            // Adding n first keeps the unsigned difference from going below zero.
            size_t from = (i + n - d) % n;
            wet[i] = samples_[from] * feedback + wet[from] * feedback;
        }
    }
    for (size_t i = 0; i < n; ++i) samples_[i] += mix * wet[i];
}

void Buffer::Normalize(double peak) {
    double m = 0;
    for (double s : samples_) m = std::max(m, std::abs(s));
    // Silence is left as it is, which avoids a division by zero.
    if (m < 1e-9) return;
    for (double& s : samples_) s *= peak / m;
}

void Buffer::FadeEdges(double in, double out) {
    size_t n = samples_.size(), fi = static_cast<size_t>(in * kSampleRate),
           fo = static_cast<size_t>(out * kSampleRate);
    for (size_t i = 0; i < fi && i < n; ++i) samples_[i] *= static_cast<double>(i) / fi;
    for (size_t i = 0; i < fo && i < n; ++i) samples_[n - 1 - i] *= static_cast<double>(i) / fo;
}

// Values are not clipped to ±1, so scale before calling this.
std::vector<float> Buffer::Samples() const {
    std::vector<float> out(samples_.size());
    std::transform(samples_.begin(), samples_.end(), out.begin(),
                   [](double s) { return static_cast<float>(s); });
    return out;
}

}  // namespace cg
