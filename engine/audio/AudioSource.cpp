/*
 * Turns requests to play, pause and change volume into voices on the current audio device. One
 * slot holds the voice Play started, with 0 for none, and a list holds the one-shots that overlap
 * it. A looping Play of a pending clip gets no voice; the source joins a shared waiting list, and
 * ClipsArrived plays it once the clip has its bytes. That list holds raw pointers, so stopping,
 * disabling, destroying or changing the clip takes the source off it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/internal/AudioBackend.h"
#include "engine/core/Log.h"

namespace eng {

using detail::Backend;
using detail::VoiceState;

namespace {
// Looping sources waiting for their clip's file (main thread only, as components are).
std::vector<AudioSource*> g_waiting;
}  // namespace

AudioSource::~AudioSource() {
    StopAll();
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the clip it already has leaves the sound running instead of cutting it off.
    if (clip == clip_) return;
    StopWaiting();
    if (voice_) Backend().Stop(voice_);
    voice_ = 0;
    clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    ApplyVolume();
}

bool AudioSource::CanPlay(const char* what) const {
    if (!isActiveAndEnabled()) {
        Log::Warningf("audio: cannot {} on a disabled audio source ('{}')", what,
                      gameObject() ? gameObject()->name() : std::string());
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("play")) return;
    if (voice_) Backend().Stop(voice_);
    voice_ = 0;
    StopWaiting();
    if (!clip_) {
        Log::Warningf("audio: '{}' has no clip to play", gameObject()->name());
        return;
    }
    // Its file is still on the way: nothing to hear yet; a loop starts once the file has come.
    if (clip_->pending()) {
        if (loop_) {
            waiting_ = true;
            g_waiting.push_back(this);
        }
        return;
    }
    voice_ = Backend().Play(*clip_, Effective(1), loop_, streamed_);
    // Volume and mute are recorded separately, so a muted play still shows its set volume, not the
    // 0 sent to the device.
    if (voice_) detail::RecordPlay(*clip_, volume_, mute_, loop_, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!CanPlay("play a one-shot")) return;
    if (!clip) {
        Log::Warningf("audio: '{}' was asked to play a missing clip", gameObject()->name());
        return;
    }
    if (clip->pending()) return;  // an effect whose file has not come is not heard late
    PruneOneShots();
    // Negative scales become 0, but there is no upper limit: volume 0.5 with scale 3 asks the
    // device for 1.5.
    volumeScale = std::max(0.0f, volumeScale);
    uint64_t voice = Backend().Play(*clip, Effective(volumeScale), false, false);
    if (!voice) return;
    detail::RecordPlay(*clip, volume_ * volumeScale, mute_, false, true);
    oneShots_.push_back({voice, volumeScale, std::move(clip)});
}

void AudioSource::Stop() {
    StopAll();
}

void AudioSource::Pause() {
    Backend().SetPaused(voice_, true);
    for (auto& s : oneShots_) Backend().SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    Backend().SetPaused(voice_, false);
    for (auto& s : oneShots_) Backend().SetPaused(s.voice, false);
}

bool AudioSource::isPlaying() const {
    if (voice_ && Backend().State(voice_) == VoiceState::Playing) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [](const OneShot& s) { return Backend().State(s.voice) == VoiceState::Playing; });
}

void AudioSource::OnEnable() {
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() {
    StopAll();
}

void AudioSource::ApplyVolume() {
    if (voice_) Backend().SetVolume(voice_, Effective(1));
    // Each one-shot keeps its own scale, so a change of source volume preserves their relative
    // loudness.
    for (auto& s : oneShots_) Backend().SetVolume(s.voice, Effective(s.scale));
}

void AudioSource::StopWaiting() {
    if (!waiting_) return;
    waiting_ = false;
    std::erase(g_waiting, this);
}

// Works in two passes because StopWaiting erases from g_waiting, which would invalidate the
// iterator of a loop over it.
void AudioSource::ClipsArrived() {
    std::vector<AudioSource*> ready;
    for (AudioSource* s : g_waiting)
        if (!s->clip_ || !s->clip_->pending()) ready.push_back(s);
    for (AudioSource* s : ready) {
        // Leaves the list even if the source is now disabled and will not play.
        s->StopWaiting();
        if (s->clip_ && s->isActiveAndEnabled()) s->Play();
    }
}

void AudioSource::StopAll() {
    StopWaiting();
    if (voice_) Backend().Stop(voice_);
    voice_ = 0;
    for (auto& s : oneShots_) Backend().Stop(s.voice);
    oneShots_.clear();
}

// Runs before each new one-shot, so ended voices and their clip references do not pile up; paused
// ones stay.
void AudioSource::PruneOneShots() {
    std::erase_if(oneShots_, [](const OneShot& s) { return Backend().State(s.voice) == VoiceState::Ended; });
}

}  // namespace eng
