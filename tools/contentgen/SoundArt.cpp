/*
 * Synthesises the short sound effects and registers them with a catalog. Each maker fills a Buffer
 * with tones or noise bursts, may low-pass the mix, then scales it to a peak and returns float
 * samples; Finish does this last part where the usual short fades fit. AddSounds ties clip names
 * to closures that hold the parameters, so one maker can serve several clips. Where a maker uses
 * random numbers, its Rng starts from a seed fixed in AddSounds, and the order of the draws shapes
 * the sound.
 */
#include "SoundArt.h"

#include <string>

#include "Synth.h"

namespace cg {

namespace {

constexpr double kEffectPeak = 0.5;  // about -6 dBFS: soft next to the music

using Partials = std::vector<std::pair<double, double>>;
// Each pair is a frequency ratio to the note and a level. With this set a 784 Hz note also sounds
// at 784 × 2.76 ≈ 2164 Hz; such non-integer ratios give the ring of struck metal.
const Partials kBell{{1.0, 1.0}, {2.76, 0.45}, {5.4, 0.2}, {8.9, 0.08}};
const Partials kMetal{{1.0, 1.0}, {2.4, 0.6}, {3.9, 0.4}, {6.3, 0.2}};
const Partials kMallet{{1.0, 1.0}, {4.0, 0.25}, {10.0, 0.05}};

// Scales first and fades second: the fades only lower samples, so the peak stays the upper limit.
// They bring the first and last sample to zero, which would leave a dip in a loop.
std::vector<float> Finish(Buffer& b, double peak = kEffectPeak) {
    b.Normalize(peak);
    b.FadeEdges(0.002, 0.02);
    return b.Samples();
}

// Going in is a falling noise sweep with a low thump, coming out a rising sweep with a slower
// attack.
std::vector<float> Splash(double length, bool in, uint64_t seed) {
    Buffer b(length);
    Rng rng(seed);
    if (in) {
        b.Noise(0, length, 2600, 500, 0.9, 0.004, 0.11, 1.0, rng);
        b.Tone(0.01, {220, 90, 0.2, 0.005, 0.07, 0.5, {}});
    } else {
        b.Noise(0, length * 0.7, 500, 2400, 0.9, 0.03, 0.12, 1.0, rng);
    }
    // Bubbles start within the first 70 % and last 0.05 s, so in a 0.42 s clip the latest ends by
    // 0.344 s. The braces fix the order of the two pitch draws.
    for (int i = 0; i < 5; ++i) {
        double at = rng.Range(0.05, length * 0.7);
        b.Tone(at, {rng.Range(1100, 2200), rng.Range(1500, 2800), 0.05, 0.002, 0.015, 0.25, {}});
    }
    return Finish(b);
}

std::vector<float> Plop() {
    Buffer b(0.16);
    b.Tone(0, {700, 190, 0.14, 0.002, 0.05, 1.0, {}});
    b.Tone(0.03, {1200, 600, 0.06, 0.002, 0.02, 0.25, {}});
    return Finish(b);
}

std::vector<float> Crack(uint64_t seed) {
    Buffer b(0.14);
    Rng rng(seed);
    b.Noise(0, 0.05, 3200, 0, 1.2, 0.001, 0.012, 1.0, rng);
    b.Noise(0.012, 0.09, 1500, 0, 2.0, 0.001, 0.02, 0.5, rng);
    b.Tone(0, {1800, 1300, 0.06, 0.001, 0.015, 0.3, {}});
    b.LowPass(7000);
    return Finish(b, 0.45);
}

// Starts one note per step and lets each ring to the end of the buffer. The last start must lie
// before the end, or its length turns negative: four notes 0.07 s apart in 0.48 s leave the last
// one 0.27 s.
std::vector<float> Chime(const std::vector<double>& notes, double step, double length, const Partials& timbre,
                         double decay) {
    Buffer b(length);
    for (size_t i = 0; i < notes.size(); ++i) {
        b.Tone(i * step, {notes[i], 0, length - i * step, 0.003, decay, 1.0, timbre});
    }
    b.LowPass(9000);
    return Finish(b);
}

std::vector<float> Jingle(uint64_t seed, int count, double length) {
    Buffer b(length);
    Rng rng(seed);
    for (int i = 0; i < count; ++i) {
        // Spreads the starts over the first 60 %: four hits in 0.42 s come 0.063 s apart, each up
        // to 15 ms late so the rhythm is not mechanical.
        double at = i * (length * 0.6 / count) + rng.Range(0, 0.015);
        b.Tone(at, {rng.Range(2400, 3300), 0, length - at, 0.001, 0.07, 1.0, kMetal});
    }
    b.LowPass(8000);
    return Finish(b);
}

std::vector<float> Click() {
    Buffer b(0.06);
    b.Tone(0, {1250, 900, 0.05, 0.001, 0.012, 1.0, {}});
    return Finish(b, 0.4);
}

std::vector<float> Thud(uint64_t seed) {
    Buffer b(0.16);
    Rng rng(seed);
    b.Tone(0, {140, 90, 0.14, 0.003, 0.04, 1.0, {}});
    b.Noise(0, 0.08, 900, 0, 1.0, 0.002, 0.015, 0.5, rng);
    return Finish(b, 0.4);
}

std::vector<float> Thunder(uint64_t seed) {
    Buffer b(1.6);
    Rng rng(seed);
    b.Noise(0, 0.3, 1400, 400, 0.8, 0.01, 0.08, 0.5, rng);
    b.Rumble(0.02, 1.58, 180, 0.08, 0.5, 1.0, rng);
    b.Rumble(0.35, 1.2, 120, 0.1, 0.35, 0.8, rng);
    b.LowPass(1500);
    // Scaling follows the low-pass because the filter changes the peak. The long fade, in place of
    // the one in Finish, lets the rumble die away.
    b.Normalize(0.6);
    b.FadeEdges(0.005, 0.3);
    return b.Samples();
}

std::vector<float> Rustle(uint64_t seed) {
    Buffer b(0.45);
    Rng rng(seed);
    for (int i = 0; i < 6; ++i) b.Noise(i * 0.04, 0.06, rng.Range(2500, 4500), 0, 1.5, 0.003, 0.02, 0.5, rng);
    // Both notes end with the buffer: 0.18 + 0.27 and 0.26 + 0.19 are each 0.45 s.
    b.Tone(0.18, {1046.5, 0, 0.27, 0.003, 0.1, 0.6, kBell});
    b.Tone(0.26, {1568, 0, 0.19, 0.003, 0.08, 0.5, kBell});
    return Finish(b);
}

std::vector<float> Ratchet(uint64_t seed) {
    // Twelve even clicks in 0.48 s: loops cleanly while the line reels in.
    Buffer b(0.48);
    Rng rng(seed);
    for (int i = 0; i < 12; ++i) {
        // The last burst ends at 0.465 s, so the wrap has the same 15 ms rest as the gaps between
        // clicks.
        b.Noise(i * 0.04, 0.025, 2200, 0, 2.5, 0.0005, 0.005, 1.0, rng);
        b.Tone(i * 0.04, {900, 0, 0.02, 0.0005, 0.005, 0.3, {}});
    }
    // No edge fades here, as they would soften the first click on each round of the loop.
    b.Normalize(0.35);
    return b.Samples();
}

std::vector<float> Swish(uint64_t seed, double from, double to, double length) {
    Buffer b(length);
    Rng rng(seed);
    // With attack and decay equal, the envelope peaks where the attack ends, at 35 % of the
    // length.
    b.Noise(0, length, from, to, 1.4, length * 0.35, length * 0.35, 1.0, rng);
    return Finish(b, 0.4);
}

std::vector<float> Chomp(uint64_t seed, int bites) {
    Buffer b(0.32);
    Rng rng(seed);
    // Two bites end at 0.23 s; a third would start at 0.26 s and be cut off by the end of the
    // buffer.
    for (int i = 0; i < bites; ++i) {
        b.Noise(i * 0.13, 0.1, 700, 300, 1.0, 0.01, 0.04, 1.0, rng);
        b.Tone(i * 0.13, {260, 150, 0.1, 0.005, 0.035, 0.5, {}});
    }
    return Finish(b, 0.45);
}

std::vector<float> Pop() {
    Buffer b(0.07);
    b.Tone(0, {950, 420, 0.06, 0.001, 0.02, 1.0, {}});
    return Finish(b, 0.35);
}

std::vector<float> Tonk() {
    Buffer b(0.28);
    b.Tone(0, {420, 0, 0.28, 0.002, 0.07, 1.0, kMetal});
    b.LowPass(3000);
    return Finish(b, 0.4);
}

}  // namespace

void AddSounds(Catalog& catalog) {
    auto add = [&](const std::string& name, SynthFn fn) { catalog.Sound("Sound/" + name, std::move(fn)); };
    add("HookSplashIn", [] { return Splash(0.42, true, 11); });
    add("HookSplashOut", [] { return Splash(0.4, false, 12); });
    add("WalkAwaySplash", [] { return Splash(0.38, true, 13); });
    add("FishHit", [] { return Plop(); });
    add("Walk", [] { return Thud(21); });
    add("Thunder", [] { return Thunder(31); });
    add("Worldmap", [] { return Rustle(41); });
    add("Crack", [] { return Crack(51); });
    add("scrape_1", [] { return Tonk(); });
    add("Scrape", [] { return Swish(61, 3500, 1800, 0.2); });
    add("knife_1", [] { return Swish(62, 1200, 4200, 0.26); });
    add("PopOff", [] { return Pop(); });
    add("Perfect", [] { return Chime({784, 988, 1175, 1568}, 0.07, 0.48, kBell, 0.16); });
    // A quiet high shimmer over the perfect chime, for the sparkles.
    add("Sparkle", [] {
        Buffer b(0.34);
        const double notes[] = {2637, 3136, 3951, 3520, 4186};
        for (int i = 0; i < 5; ++i) b.Tone(i * 0.035, {notes[i], 0, 0.34 - i * 0.035, 0.002, 0.06, 1.0, kBell});
        b.LowPass(10000);
        return Finish(b, 0.3);
    });
    add("Unlock", [] { return Chime({523, 659, 784, 1046.5, 1318.5}, 0.06, 0.48, kMallet, 0.14); });
    add("Bell", [] { return Chime({1318.5}, 0, 0.46, kBell, 0.16); });
    add("Meat", [] { return Chomp(71, 1); });
    add("customerEat", [] { return Chomp(72, 2); });
    add("cutomerCome", [] { return Chime({587, 880}, 0.12, 0.4, kMallet, 0.1); });
    add("Money_1", [] { return Jingle(81, 4, 0.42); });
    add("Coin", [] { return Jingle(82, 6, 0.46); });
    add("UIClick", [] { return Click(); });
    add("ShopOpen", [] { return Chime({784, 1046.5}, 0.1, 0.38, kMallet, 0.1); });
    add("ReelingDrop", [] { return Ratchet(91); });
    add("AboveWater", [] { return MusicAboveWater(); });
    add("UnderWater", [] { return MusicUnderWater(); });
    // The scraping stage loads this clip by resource path.
    catalog.Sound("audio/PopOff", [] { return Pop(); });
}

}  // namespace cg
