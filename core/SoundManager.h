#pragma once
// Background music and one-shot effects by clip name, with the two volumes the player sets, kept
// in the preferences "MusicVolume" and "SoundVolume". SoundManager::Instance() is the latest one.
//
// Names are matched without regard to letter case; the item found is remembered under the exact
// text asked for. The two players are child objects "Music" (looping) and "Sound" (one-shots that
// overlap), made on first use.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/AudioGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Singleton.h"

class SoundManager : public eng::LatestInstance<SoundManager> {
public:
    // Folder of the game's sounds inside the assets.
    static constexpr char kSoundFolder[] = "Sound";

    // Scene content. The volumes a switch turns on to, and the defaults of the stored volumes.
    float defMusic = 1;
    float defSound = 1;
    std::vector<AudioGroup> musics;
    std::vector<AudioGroup> sounds;

    eng::Ref<eng::AudioSource> musicSource;
    eng::Ref<eng::AudioSource> soundSource;
    // Current volumes, 0 to 1.
    float musicvolume = 1;
    float soundvolume = 1;
    // Requested name → the item found for it.
    std::map<std::string, AudioItem> cacheMusicAudio;
    std::map<std::string, AudioItem> cacheSoundAudio;

    float Musicvolume() const { return musicvolume; }
    float Soundvolume() const { return soundvolume; }

    // One group named after `folder` with every clip under it in the assets (sub-folders too), in
    // name order, ratio 1.
    static AudioGroup GroupFromAssets(const std::string& folder = kSoundFolder);
    // Scene content without a hand-made list: every clip of the sound folder serves as music and
    // as an effect.
    void UseAssetSounds();

    // Makes the two players when missing.
    void Init();
    // An empty name stops the music.
    void PlayMusic(const std::string& name);
    void PlaySound(const std::string& name);
    void PlaySound(std::shared_ptr<eng::AudioClip> clip);
    // Sets, applies and stores a volume (clamped to 0..1).
    void SetMusicVolume(float value);
    void SetSoundVolume(float value);
    // On: the default volume; off: 0.
    void SwitchMusic(bool on);
    void SwitchSound(bool on);

    // The item for `name`, or null.
    const AudioItem* GetMusic(const std::string& name);
    const AudioItem* GetSound(const std::string& name);

    void Awake() override;
    void Start() override;

private:
    eng::AudioSource* MakePlayer(const char* name, float volume, bool loop);
};
