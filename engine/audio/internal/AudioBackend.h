#pragma once
// The sound device behind eng::Audio, one implementation per file: SDL_mixer (AudioBackendSdl.cpp),
// Web Audio in the browser build (web/AudioBackendWeb.cpp) and the null device that plays nothing
// (AudioBackendNull.cpp). Used by AudioSource and Audio.
#include <cstdint>
#include <memory>
#include <string>

namespace eng {
class AudioClip;

namespace detail {

using VoiceId = uint64_t;  // 0 is never a voice
enum class VoiceState { Ended, Playing, Paused };

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    // A streamed voice is decoded while it plays (music); one streamed voice plays at a time, so
    // a new one ends the previous. Returns 0 (after a log line) when the clip cannot be played.
    virtual VoiceId Play(const AudioClip& clip, float volume, bool loop, bool streamed) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual VoiceState State(VoiceId voice) const = 0;
    // The clip is going away: free its decoded copy (ending voices that play it).
    virtual void ClipGone(uint64_t clipId) = 0;
};

VoiceId NextVoiceId();
std::unique_ptr<AudioBackend> MakeNullBackend();
// null with `error` set when SDL audio cannot be opened.
std::unique_ptr<AudioBackend> MakeSdlBackend(std::string& error);
// The browser build's device (engine/web/AudioBackendWeb.cpp); null with `error` set without Web Audio.
std::unique_ptr<AudioBackend> MakeWebBackend(std::string& error);

// The current device (the null device until Audio::Init picks one).
AudioBackend& Backend();
// Records a play for Audio::PlayedLog.
void RecordPlay(const AudioClip& clip, float volume, bool muted, bool loop, bool oneShot);
void ClipGone(uint64_t clipId);

}  // namespace detail
}  // namespace eng
