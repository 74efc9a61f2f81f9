// SDL_mixer: effects are decoded once into chunks and mixed on channels (as many overlap as there
// are channels, grown on demand); streamed clips (music) play through SDL_mixer's one music stream.
#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "engine/audio/internal/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace eng::detail {
namespace {
constexpr int kStartChannels = 32;
constexpr int kMaxChannels = 256;

// Maps 0..1 to SDL_mixer's 0..128, rounding to nearest: 0.7 gives 89.6 + 0.5, cut to 90. Values
// outside the range are clamped.
int MixVolume(float v) {
    return static_cast<int>(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME + 0.5f);
}

// Turns voice ids into mixer channels through channels_, with the one music voice kept apart in
// musicVoice_. Decoded data is cached by clip id until ClipGone or destruction. A reused channel
// gets a new id, so an old id finds nothing and reads as Ended instead of controlling someone
// else's sound.
class SdlBackend final : public AudioBackend {
public:
    bool Open(std::string& error) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            error = SDL_GetError();
            return false;
        }
        // subsystem_ and open_ record how far Open got, so the destructor undoes only those steps
        // when a later one fails.
        subsystem_ = true;
        // Lacking Ogg is only worth a warning, since other formats can still play.
        if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
            Log::Warningf("audio: no Ogg support in SDL_mixer ({})", Mix_GetError());
        // 44.1 kHz stereo with a buffer of 1024 sample frames, about 23 ms, which bounds how
        // promptly a sound can start.
        if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
            error = Mix_GetError();
            return false;
        }
        open_ = true;
        // Sized by the count the mixer really granted, so each index in channels_ is a valid
        // channel. 0 marks a channel without a voice.
        channels_.assign(static_cast<size_t>(Mix_AllocateChannels(kStartChannels)), 0);
        return true;
    }

    ~SdlBackend() override {
        if (open_) {
            // Playback stops before the data it reads is freed, and the data is freed before the
            // mixer closes.
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
            for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
            for (auto& [id, music] : musics_) Mix_FreeMusic(music);
            Mix_CloseAudio();
        }
        Mix_Quit();
        if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    const char* name() const override { return "SDL_mixer"; }

    VoiceId Play(const AudioClip& clip, float volume, bool loop, bool streamed) override {
        return streamed ? PlayMusic(clip, volume, loop) : PlayChunk(clip, volume, loop);
    }

    void Stop(VoiceId voice) override {
        // 0 is also the value of musicVoice_ without music and of unused channels, so without this
        // check Stop(0) would match one of them.
        if (voice == 0) return;
        if (voice == musicVoice_) {
            Mix_HaltMusic();
            musicVoice_ = 0;
        } else if (int ch = ChannelOf(voice); ch >= 0) {
            Mix_HaltChannel(ch);
            // Forgets the id so that later calls with it no longer reach this channel.
            channels_[ch] = 0;
        }
    }

    void SetPaused(VoiceId voice, bool paused) override {
        if (voice == 0) return;
        if (voice == musicVoice_) {
            paused ? Mix_PauseMusic() : Mix_ResumeMusic();
        } else if (int ch = ChannelOf(voice); ch >= 0) {
            paused ? Mix_Pause(ch) : Mix_Resume(ch);
        }
    }

    void SetVolume(VoiceId voice, float volume) override {
        if (voice == 0) return;
        if (voice == musicVoice_)
            Mix_VolumeMusic(MixVolume(volume));
        else if (int ch = ChannelOf(voice); ch >= 0)
            Mix_Volume(ch, MixVolume(volume));
    }

    VoiceState State(VoiceId voice) const override {
        if (voice == 0) return VoiceState::Ended;
        if (voice == musicVoice_) {
            if (!Mix_PlayingMusic()) return VoiceState::Ended;
            return Mix_PausedMusic() ? VoiceState::Paused : VoiceState::Playing;
        }
        int ch = ChannelOf(voice);
        // A finished sound leaves its id in channels_ until the channel is reused, so the mixer
        // has the last word. Mix_Playing also counts paused channels, which is why the pause test
        // follows.
        if (ch < 0 || !Mix_Playing(ch)) return VoiceState::Ended;
        return Mix_Paused(ch) ? VoiceState::Paused : VoiceState::Playing;
    }

    void ClipGone(uint64_t clipId) override {
        // Freeing stops the channels and the music that still use the data.
        if (auto it = chunks_.find(clipId); it != chunks_.end()) {
            Mix_FreeChunk(it->second);
            chunks_.erase(it);
        }
        if (auto it = musics_.find(clipId); it != musics_.end()) {
            // Cleared only if the music voice belongs to this clip; another clip's music must keep
            // its id.
            if (musicClip_ == clipId) musicVoice_ = 0;
            Mix_FreeMusic(it->second);
            musics_.erase(it);
        }
    }

private:
    int ChannelOf(VoiceId voice) const {
        for (size_t ch = 0; ch < channels_.size(); ++ch)
            if (channels_[ch] == voice) return static_cast<int>(ch);
        return -1;
    }

    // Returns the first idle channel, or doubles the channels when all are busy: 32, 64, 128, then
    // 256, after which it gives -1. Paused channels count as busy, so a paused voice is not
    // overwritten.
    int FreeChannel() {
        for (size_t ch = 0; ch < channels_.size(); ++ch)
            if (!Mix_Playing(static_cast<int>(ch))) return static_cast<int>(ch);
        if (channels_.size() >= static_cast<size_t>(kMaxChannels)) return -1;
        size_t first = channels_.size();
        // The table takes the size the mixer reports; if that is no larger than before, there is
        // no new channel to hand out.
        channels_.resize(static_cast<size_t>(Mix_AllocateChannels(static_cast<int>(first * 2))), 0);
        return channels_.size() > first ? static_cast<int>(first) : -1;
    }

    Mix_Chunk* Chunk(const AudioClip& clip) {
        if (auto it = chunks_.find(clip.id()); it != chunks_.end()) return it->second;
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        // Decoding makes the chunk's own sample data, so unlike music it does not need the clip's
        // bytes afterwards. The 1 closes rw in either case.
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk) {
            Log::Errorf("audio: cannot decode '{}': {}", clip.name(), Mix_GetError());
            // Failures are not cached, so the next play of the clip tries to decode again.
            return nullptr;
        }
        chunks_[clip.id()] = chunk;
        return chunk;
    }

    Mix_Music* Music(const AudioClip& clip) {
        if (auto it = musics_.find(clip.id()); it != musics_.end()) return it->second;
        // The stream reads the clip's bytes while it plays; the clip frees the music before them.
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes().data(), static_cast<int>(clip.bytes().size()));
        Mix_Music* music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music) {
            Log::Errorf("audio: cannot decode '{}': {}", clip.name(), Mix_GetError());
            return nullptr;
        }
        musics_[clip.id()] = music;
        return music;
    }

    VoiceId PlayChunk(const AudioClip& clip, float volume, bool loop) {
        Mix_Chunk* chunk = Chunk(clip);
        if (!chunk) return 0;
        int ch = FreeChannel();
        if (ch < 0) {
            Log::Warningf("audio: all {} channels are busy; '{}' is not played", channels_.size(),
                          clip.name());
            return 0;
        }
        // The channel still has its previous sound's volume; setting it before playing keeps the
        // first samples from coming out at that level.
        Mix_Volume(ch, MixVolume(volume));
        // Mix_PlayChannel counts repeats, so 0 plays once; Mix_PlayMusic below counts plays and
        // gets 1 for the same result. -1 loops forever in both.
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            Log::Errorf("audio: cannot play '{}': {}", clip.name(), Mix_GetError());
            return 0;
        }
        VoiceId id = NextVoiceId();
        channels_[ch] = id;
        return id;
    }

    VoiceId PlayMusic(const AudioClip& clip, float volume, bool loop) {
        Mix_Music* music = Music(clip);
        if (!music) return 0;
        // Halts only after the new music has decoded, so a bad clip leaves the current music
        // playing. The volume changes after the halt, so the old music is never heard at the new
        // level.
        Mix_HaltMusic();
        Mix_VolumeMusic(MixVolume(volume));
        if (Mix_PlayMusic(music, loop ? -1 : 1) != 0) {
            Log::Errorf("audio: cannot play '{}': {}", clip.name(), Mix_GetError());
            musicVoice_ = 0;
            return 0;
        }
        // A fresh id per play makes the previous music's id stale, even when the same clip is
        // started again.
        musicVoice_ = NextVoiceId();
        musicClip_ = clip.id();
        return musicVoice_;
    }

    bool subsystem_ = false;
    bool open_ = false;
    std::vector<VoiceId> channels_;  // the voice each channel last played
    std::unordered_map<uint64_t, Mix_Chunk*> chunks_;
    std::unordered_map<uint64_t, Mix_Music*> musics_;
    VoiceId musicVoice_ = 0;
    uint64_t musicClip_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeSdlBackend(std::string& error) {
    auto backend = std::make_unique<SdlBackend>();
    // On failure the half-opened backend is destroyed here, which releases whatever Open had
    // acquired; the reason is left in error.
    if (!backend->Open(error)) return nullptr;
    return backend;
}

}  // namespace eng::detail
