// The null device: plays nothing, but keeps each voice for the clip's length (real time of the
// current world) so "is it still playing" answers as it would with sound.
#include <unordered_map>

#include "engine/audio/internal/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"

namespace eng::detail {
namespace {

// Runs no timer: a voice's state is worked out from its timestamps whenever someone asks. Ended
// voices stay in the map until the next Play prunes them.
class NullBackend final : public AudioBackend {
public:
    const char* name() const override { return "null"; }

    VoiceId Play(const AudioClip& clip, float /*volume*/, bool loop, bool streamed) override {
        Prune();
        // Only one streamed voice exists at a time, matching the single music stream of the SDL
        // backend.
        if (streamed && voices_.count(streamVoice_)) voices_.erase(streamVoice_);
        VoiceId id = NextVoiceId();
        voices_[id] = {clip.id(), clip.length(), loop, Now(), -1};
        if (streamed) streamVoice_ = id;
        return id;
    }

    void Stop(VoiceId voice) override { voices_.erase(voice); }

    void SetPaused(VoiceId voice, bool paused) override {
        auto it = voices_.find(voice);
        // An ended voice must not be paused: StateOf tests pausedAt first and would report it as
        // Paused again.
        if (it == voices_.end() || StateOf(it->second) == VoiceState::Ended) return;
        Voice& v = it->second;
        if (paused && v.pausedAt < 0) {
            v.pausedAt = Now();
        } else if (!paused && v.pausedAt >= 0) {
            // Shifts the start by the length of the pause. Started at 10, paused at 12 and resumed
            // at 15, the voice now starts at 13, so 2 seconds count as played.
            v.startedAt += Now() - v.pausedAt;
            v.pausedAt = -1;
        }
    }

    void SetVolume(VoiceId, float) override {}  // nothing to hear

    VoiceState State(VoiceId voice) const override {
        auto it = voices_.find(voice);
        return it == voices_.end() ? VoiceState::Ended : StateOf(it->second);
    }

    void ClipGone(uint64_t clipId) override {
        std::erase_if(voices_, [clipId](const auto& kv) { return kv.second.clip == clipId; });
    }

private:
    struct Voice {
        uint64_t clip;
        double length;
        bool loop;
        double startedAt;
        double pausedAt;  // -1 when not paused
    };

    static double Now() { return World::HasCurrent() ? World::Current().time().unscaledTime : 0.0; }

    // Paused comes before the time checks, so a paused voice never runs out and Prune keeps it.
    // The check for a clock behind the start comes before the loop test, so it ends looping voices
    // as well.
    VoiceState StateOf(const Voice& v) const {
        if (v.pausedAt >= 0) return VoiceState::Paused;
        double now = Now();
        if (now < v.startedAt) return VoiceState::Ended;  // started in a world that is gone
        if (!v.loop && now - v.startedAt >= v.length) return VoiceState::Ended;
        return VoiceState::Playing;
    }

    void Prune() {
        // Erasing by the same StateOf that State uses means callers see no difference: a missing
        // voice also reads as Ended.
        std::erase_if(voices_, [this](const auto& kv) { return StateOf(kv.second) == VoiceState::Ended; });
    }

    std::unordered_map<VoiceId, Voice> voices_;
    VoiceId streamVoice_ = 0;
};

}  // namespace

std::unique_ptr<AudioBackend> MakeNullBackend() {
    return std::make_unique<NullBackend>();
}

}  // namespace eng::detail
