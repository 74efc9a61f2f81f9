// The two music loops: a light marimba tune over a warm pad for the boat, and a slow, echoing
// bell arpeggio over a dark pad for under the water. Every note is added with wrap-around into a
// buffer of exactly four (or eight) bars, so the loop point is seamless.
#include <cmath>

#include "SoundArt.h"
#include "Synth.h"

namespace cg {

namespace {

double Midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

void Pad(Buffer& b, double at, double length, const std::vector<int>& chord, double level) {
    for (int note : chord) {
        for (double detune : {0.997, 1.003}) {
            Voice v{Midi(note) * detune,           0, length + 0.6, length * 0.3, length * 1.2, level,
                    {{1, 1}, {2, 0.15}, {3, 0.05}}};
            b.Tone(at, v, true);
        }
    }
}

}  // namespace

std::vector<float> MusicAboveWater() {
    // 96 bpm, 4/4, four bars of C - Am - F - G: exactly 10 s.
    const double beat = 60.0 / 96.0, bar = 4 * beat;
    Buffer b(4 * bar);
    const std::vector<std::vector<int>> chords = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62}};
    const int roots[] = {36, 33, 29, 31};
    // C major pentatonic tune, eighth notes; 0 = rest.
    const int tune[4][8] = {{72, 0, 76, 79, 0, 76, 74, 0},
                            {72, 0, 69, 72, 0, 76, 0, 74},
                            {69, 0, 72, 77, 0, 76, 72, 0},
                            {74, 0, 79, 0, 76, 74, 71, 0}};
    for (int i = 0; i < 4; ++i) {
        double t = i * bar;
        Pad(b, t, bar, chords[i], 0.06);
        for (int k = 0; k < 2; ++k) {
            b.Tone(t + k * 2 * beat, {Midi(roots[i]), 0, 1.2, 0.01, 0.5, 0.28, {{1, 1}, {2, 0.2}}}, true);
        }
        for (int k = 0; k < 8; ++k) {
            if (tune[i][k] == 0) continue;
            b.Tone(t + k * beat / 2,
                   {Midi(tune[i][k]), 0, 0.9, 0.003, 0.22, 0.22, {{1, 1}, {4, 0.3}, {10, 0.05}}}, true);
        }
        for (int k = 0; k < 4; ++k) {
            b.Tone(t + k * beat + beat / 2,
                   {Midi(chords[i][k % 3] + 12), 0, 0.3, 0.002, 0.06, 0.06, {{1, 1}, {3, 0.2}}}, true);
        }
    }
    b.LowPass(7000, true);
    b.Normalize(0.5);
    return b.Samples();
}

std::vector<float> MusicUnderWater() {
    // 75 bpm, four bars of Dm9 - Bbmaj7 - Gm9 - A7sus: exactly 12.8 s.
    const double beat = 60.0 / 75.0, bar = 4 * beat;
    Buffer b(4 * bar);
    const std::vector<std::vector<int>> chords = {
        {50, 53, 57, 64}, {46, 50, 53, 57}, {43, 46, 50, 57}, {45, 50, 52, 55}};
    const int arp[4][8] = {{74, 77, 81, 76, 74, 69, 72, 76},
                           {70, 74, 77, 81, 77, 74, 72, 69},
                           {67, 70, 74, 77, 74, 72, 70, 69},
                           {69, 74, 76, 79, 76, 74, 73, 76}};
    for (int i = 0; i < 4; ++i) {
        double t = i * bar;
        Pad(b, t, bar, chords[i], 0.07);
        b.Tone(t, {Midi(chords[i][0] - 12), 0, bar + 0.5, 0.3, 2.0, 0.25, {{1, 1}, {2, 0.1}}}, true);
        for (int k = 0; k < 8; ++k) {
            b.Tone(t + k * beat / 2,
                   {Midi(arp[i][k]), 0, 1.6, 0.004, 0.45, 0.12, {{1, 1}, {2.76, 0.2}, {5.4, 0.06}}}, true);
        }
    }
    b.Echo(beat * 0.75, 0.35, 0.5);
    b.LowPass(3500, true);
    b.Normalize(0.45);
    return b.Samples();
}

}  // namespace cg
