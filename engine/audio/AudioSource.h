#pragma once
// A sound player on an object. Play() plays its clip (looping or once, replacing what Play
// started before); PlayOneShot() plays any clip once on top, overlapping earlier ones. Volume and
// mute apply at once to everything it is playing. Disabling or destroying it stops its sounds.
//
// Set `streamed` on the background-music player: its clip is decoded while it plays instead of
// being held decoded in memory, and only one streamed sound plays at a time in the whole game.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"

namespace eng {

class AudioSource : public Component {
public:
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    // Changing the clip stops what Play started.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }  // used by the next Play
    float volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1, clamped
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool streamed() const { return streamed_; }
    void SetStreamed(bool streamed) { streamed_ = streamed; }
    // Play the clip whenever the source becomes enabled (off by default).
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool value) { playOnAwake_ = value; }

    void Play();
    void Stop();  // everything, one-shots included
    void Pause();
    void UnPause();
    // volumeScale multiplies the source's volume.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Something it started is audible now (paused sounds are not).
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;

    // Looping sources asked to play a clip still on its way (AudioClip::LoadPending) start it now
    // if its file has come: the music of a scene that opened before the browser's later package.
    static void ClipsArrived();

private:
    struct OneShot {
        uint64_t voice;
        float scale;
        std::shared_ptr<AudioClip> clip;  // kept alive while it plays
    };
    bool CanPlay(const char* what) const;
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    void ApplyVolume();
    void StopAll();
    void PruneOneShots();
    void StopWaiting();

    std::shared_ptr<AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    bool mute_ = false;
    bool streamed_ = false;
    bool playOnAwake_ = false;
    uint64_t voice_ = 0;
    bool waiting_ = false;  // a looping Play of a pending clip, started once the clip arrives
    std::vector<OneShot> oneShots_;
};

}  // namespace eng
