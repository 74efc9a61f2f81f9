/*
 * Builds a scene around one sound computed at start-up. ChimeSamples makes the samples, Wav wraps
 * them as file bytes for the clip, and the same samples are measured again for the row of bars.
 * The buttons and the toggle act on the AudioSource through the AudioDemo component, whose Update
 * polls the source each frame and refreshes the label and the bars' colours.
 */
#include "engine/samples/SampleAudio.h"

#include <fmt/format.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/samples/SampleKit.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"

namespace eng::samples {
namespace {

constexpr int kRate = 22050;
constexpr float kSeconds = 1.2f;
constexpr int kBars = 48;

// Two partials a fifth apart that ring out: enough to hear that it is a bell and not a beep.
std::vector<int16_t> ChimeSamples() {
    // 22050 Hz for 1.2 s gives 26460 samples.
    std::vector<int16_t> out(static_cast<size_t>(kRate * kSeconds));
    for (size_t i = 0; i < out.size(); ++i) {
        float t = static_cast<float>(i) / kRate;
        // Rises from 0 to 1 in 5 ms, about 110 samples.
        float attack = std::min(1.0f, t * 200);  // no click at the start
        float v = 0.6f * std::sin(2 * kPi * 660 * t) + 0.3f * std::sin(2 * kPi * 990 * t);
        // The two sines add up to at most 0.9, so the peak stays below 27000 and fits in 16 bits.
        // The decay leaves about 1.5 % at the end, exp(-4.2), so the cut-off is hardly heard.
        out[i] = static_cast<int16_t>(30000 * attack * std::exp(-3.5f * t) * v);
    }
    return out;
}

// A 16-bit mono PCM WAV file: the bytes AudioClip reads from disk, built here instead.
std::vector<uint8_t> Wav(const std::vector<int16_t>& samples) {
    std::vector<uint8_t> b;
    // Writes the low byte first, as WAV requires, whatever the machine's own order: 22050 is
    // 0x5622 and goes out as 22 56.
    auto put = [&b](uint32_t v, int bytes) {
        for (int k = 0; k < bytes; ++k) b.push_back(static_cast<uint8_t>(v >> (8 * k)));
    };
    auto tag = [&b](const char* t) { b.insert(b.end(), t, t + 4); };
    // Two bytes a sample: 26460 samples make 52920 bytes.
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    // The RIFF size counts everything after its own field: 36 bytes of remaining header plus the
    // data.
    tag("RIFF"), put(36 + data, 4), tag("WAVE");
    // In order: chunk size 16, format 1 (PCM), one channel, sample rate, bytes a second, bytes a
    // frame, bits a sample. A change to the sample width or channel count has to be carried
    // through the last three and the data size.
    tag("fmt "), put(16, 4), put(1, 2), put(1, 2), put(kRate, 4), put(kRate * 2, 4), put(2, 2), put(16, 2);
    tag("data"), put(data, 4);
    for (int16_t s : samples) put(static_cast<uint16_t>(s), 2);
    return b;
}

// Shows what the source is doing; the wave lights up as far as the sound has played.
class AudioDemo : public Component {
public:
    Ref<AudioSource> source;
    Ref<Text> state;
    std::vector<Ref<SpriteRenderer>> bars;
    double startedAt = -1;  // real time of the last Play

    // Go through here rather than calling the source directly, or startedAt goes stale and the
    // progress shown is wrong.
    void Play() {
        if (!source) return;
        source->Play();
        startedAt = Time::unscaledTime();
    }
    void Update() override {
        if (!source || !state) return;
        bool playing = source->isPlaying();
        float played = 0;
        if (playing && startedAt >= 0) {
            float len = source->clip()->length();
            // Progress comes from the clock, not the source, and fmod wraps it for a looping clip:
            // 3 s into a 1.2 s chime leaves 0.6 s, or 50 %. Unscaled time keeps it independent of
            // the game's time scale.
            played = std::fmod(static_cast<float>(Time::unscaledTime() - startedAt), len) / len;
        }
        state->SetText(playing ? fmt::format("Source: playing {:.0f}%{}", played * 100, source->loop() ? ", looping" : "")
                               : "Source: stopped");
        state->color = playing ? kSampleDone : kSampleWaiting;
        // At 50 % of 48 bars, bars 0 to 23 are lit. When stopped, all go back to faint white.
        for (size_t i = 0; i < bars.size(); ++i)
            if (bars[i])
                bars[i]->SetColor(playing && static_cast<float>(i) / bars.size() < played ? kSampleDone
                                                                                       : Color{1, 1, 1, 0.55f});
    }
};

// `world` is in the samples' world units: {-2.2, -3} lands at {-264, -360} on the canvas. The
// button itself is sized in canvas units, so 360 is 3 world units wide.
Button* SampleButton(GameObject* canvas, const char* name, const char* text, Vec2 world) {
    Button* b = UIFactory::CreateButton(canvas, text, {360, 120});
    b->gameObject()->SetName(name);
    b->gameObject()->GetComponentInChildren<Text>()->fontSize = 40;
    RectTransform::Of(*b->gameObject()).SetAnchoredPosition(world * kCanvasPerUnit);
    return b;
}

}  // namespace

void BuildSampleAudio(Scene&) {
    SampleCamera({0.18f, 0.16f, 0.26f, 1});
    GameObject* canvas = SampleCanvas("Audio", "Tap Play: the source plays a chime made in code");
    std::vector<int16_t> samples = ChimeSamples();
    auto clip = AudioClip::FromBytes(Wav(samples), kSampleChime);

    auto* demo = GameObject::Create("audio")->AddComponent<AudioDemo>();
    demo->source = demo->gameObject()->AddComponent<AudioSource>();
    demo->source->SetClip(clip);
    demo->state = SampleLabel(canvas, "StateLabel", "", {0, 2.2f}, 44);
    SampleLabel(canvas, "ClipLabel",
                clip ? fmt::format("Clip \"{}\": {:.1f} s, {} Hz, {} channel", clip->name(), clip->length(),
                                   clip->frequency(), clip->channels())
                     : "The chime could not be made (see the log)",
                {0, 3.2f}, 36);

    // The wave: the loudest sample of each slice, as a bar.
    const size_t slice = samples.size() / kBars;
    for (int i = 0; i < kBars; ++i) {
        int peak = 0;
        // Widening to int first lets abs handle -32768, which has no positive 16-bit counterpart.
        for (size_t k = i * slice; k < (i + 1) * slice; ++k) peak = std::max(peak, std::abs(int{samples[k]}));
        auto* bar = GameObject::Create("bar")->AddComponent<SpriteRenderer>();
        bar->SetSprite(BoxSprite());
        // Centres the bars in 48 equal steps over 7.6 units, about 0.16 apart; at 0.1 wide they
        // leave a gap between them.
        bar->transform().SetPosition({-3.8f + 7.6f * (i + 0.5f) / kBars, 0, 0});
        // The 0.1 base keeps a silent slice visible; a full-scale peak would reach 2.7 units.
        bar->transform().SetLocalScale({0.1f, 0.1f + 2.6f * peak / 32768.0f, 1});
        demo->bars.push_back(bar);
    }

    // The listeners capture this Ref and test it on every call rather than holding a raw pointer
    // to the demo.
    Ref<AudioDemo> ref = demo;
    SampleButton(canvas, "PlayButton", "Play", {-2.2f, -3})->onClick.AddListener([ref] {
        if (ref) ref->Play();
    });
    SampleButton(canvas, "StopButton", "Stop", {2.2f, -3})->onClick.AddListener([ref] {
        if (ref && ref->source) ref->source->Stop();
    });
    Toggle* loop = UIFactory::CreateToggle(canvas, "Loop", {300, 80});
    loop->gameObject()->SetName("LoopToggle");
    loop->gameObject()->GetComponentInChildren<Text>()->fontSize = 40;
    loop->gameObject()->GetComponentInChildren<Text>()->color = kSampleInk;
    RectTransform::Of(*loop->gameObject()).SetAnchoredPosition(Vec2{0, -4.6f} * kCanvasPerUnit);
    // Sets the starting state without calling listeners.
    loop->SetIsOnWithoutNotify(false);
    // Loop is read by the next Play, so the toggle takes effect on the next tap.
    loop->onValueChanged.AddListener([ref](bool on) {
        if (ref && ref->source) ref->source->SetLoop(on);
    });
}

}  // namespace eng::samples
