// The sound device of the browser build: Web Audio. A clip's file (WAV or Ogg) is decoded by the
// browser once, on its first play, and kept until the clip goes; voices are buffer sources with a
// gain each. Browsers start an AudioContext only after a tap, so the page's first pointer event
// resumes it; sounds asked for before that start silent and go on from where they would be.
#include <emscripten/emscripten.h>

#include "engine/audio/internal/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

EM_JS(int, tw_audio_open, (), {
    if (globalThis.tarnwickAudio) return 1;
    const Ctx = globalThis.AudioContext || globalThis.webkitAudioContext;
    if (!Ctx) return 0;
    const a = { ctx: new Ctx(), buffers: new Map(), voices: new Map() };
    const resume = () => { if (a.ctx.state !== "running") a.ctx.resume(); };
    for (const ev of ["pointerdown", "touchstart", "mousedown", "keydown"])
        document.addEventListener(ev, resume, { capture: true });
    a.start = (v) => {
        const src = a.ctx.createBufferSource();
        src.buffer = v.buffer;
        src.loop = v.loop;
        src.connect(v.gain);
        src.onended = () => { if (v.src === src && v.state === 1 && !v.loop) v.state = 0; };
        v.startedAt = a.ctx.currentTime - v.offset;
        src.start(0, v.offset % Math.max(v.buffer.duration, 1e-6));
        v.src = src;
    };
    globalThis.tarnwickAudio = a;
    return 1;
});

EM_JS(void, tw_audio_play, (double voice, double clip, const uint8_t* bytes, int len, float volume, int loop), {
    const a = globalThis.tarnwickAudio;
    const gain = a.ctx.createGain();
    gain.gain.value = volume;
    gain.connect(a.ctx.destination);
    // state: 0 ended, 1 playing, 2 paused
    const v = { state: 1, loop: !!loop, gain, offset: 0, buffer: null, src: null, clip };
    a.voices.set(voice, v);
    let decoded = a.buffers.get(clip);
    if (!decoded) {
        decoded = a.ctx.decodeAudioData(HEAPU8.slice(bytes, bytes + len).buffer);
        a.buffers.set(clip, decoded);
    }
    Promise.resolve(decoded).then((buffer) => {
        a.buffers.set(clip, buffer);
        v.buffer = buffer;
        if (v.state === 1) a.start(v);
    }, (e) => {
        console.error("audio: cannot decode a clip: " + e);
        a.buffers.delete(clip);
        v.state = 0;
    });
});

EM_JS(void, tw_audio_stop, (double voice), {
    const a = globalThis.tarnwickAudio;
    const v = a && a.voices.get(voice);
    if (!v) return;
    v.state = 0;
    if (v.src) { v.src.onended = null; v.src.stop(); }
    v.gain.disconnect();
    a.voices.delete(voice);
});

EM_JS(void, tw_audio_pause, (double voice, int paused), {
    const a = globalThis.tarnwickAudio;
    const v = a && a.voices.get(voice);
    if (!v || v.state === 0) return;
    if (paused && v.state === 1) {
        if (v.src) {
            v.offset = a.ctx.currentTime - v.startedAt;
            v.src.onended = null;
            v.src.stop();
            v.src = null;
        }
        v.state = 2;
    } else if (!paused && v.state === 2) {
        v.state = 1;
        if (v.buffer) a.start(v);
    }
});

EM_JS(void, tw_audio_volume, (double voice, float volume), {
    const a = globalThis.tarnwickAudio;
    const v = a && a.voices.get(voice);
    if (v) v.gain.gain.value = volume;
});

EM_JS(int, tw_audio_state, (double voice), {
    const a = globalThis.tarnwickAudio;
    const v = a && a.voices.get(voice);
    if (!v) return 0;
    if (v.state === 0) { v.gain.disconnect(); a.voices.delete(voice); return 0; }
    return v.state;
});

EM_JS(void, tw_audio_clip_gone, (double clip), {
    const a = globalThis.tarnwickAudio;
    if (!a) return;
    // (No destructuring here: emscripten's JavaScript optimiser does not read it.)
    a.voices.forEach((v, id) => {
        if (v.clip !== clip) return;
        v.state = 0;
        if (v.src) { v.src.onended = null; v.src.stop(); }
        v.gain.disconnect();
        a.voices.delete(id);
    });
    a.buffers.delete(clip);
});

namespace eng::detail {
namespace {

// Ids go to JavaScript as doubles: exact far beyond any count of voices or clips.
double Js(uint64_t id) {
    return static_cast<double>(id);
}

class WebAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "Web Audio"; }

    VoiceId Play(const AudioClip& clip, float volume, bool loop, bool streamed) override {
        if (clip.bytes().empty()) {
            Log::Errorf("audio: {} has no sound to play", clip.name());
            return 0;
        }
        // One streamed voice (music) at a time.
        if (streamed && streamed_) Stop(streamed_);
        const VoiceId id = NextVoiceId();
        tw_audio_play(Js(id), Js(clip.id()), clip.bytes().data(), static_cast<int>(clip.bytes().size()), volume,
                      loop ? 1 : 0);
        if (streamed) streamed_ = id;
        return id;
    }
    void Stop(VoiceId voice) override {
        tw_audio_stop(Js(voice));
        if (voice == streamed_) streamed_ = 0;
    }
    void SetPaused(VoiceId voice, bool paused) override { tw_audio_pause(Js(voice), paused ? 1 : 0); }
    void SetVolume(VoiceId voice, float volume) override { tw_audio_volume(Js(voice), volume); }
    VoiceState State(VoiceId voice) const override {
        switch (tw_audio_state(Js(voice))) {
            case 1:
                return VoiceState::Playing;
            case 2:
                return VoiceState::Paused;
            default:
                return VoiceState::Ended;
        }
    }
    void ClipGone(uint64_t clipId) override { tw_audio_clip_gone(Js(clipId)); }

private:
    VoiceId streamed_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeWebBackend(std::string& error) {
    if (!tw_audio_open()) {
        error = "this browser has no Web Audio";
        return nullptr;
    }
    return std::make_unique<WebAudioBackend>();
}

}  // namespace eng::detail
