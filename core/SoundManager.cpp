/*
 * Finds clips by name in two lists of groups and plays them through a music player and an effect
 * player. Awake reads the stored volumes first, because Init hands them to the players it makes.
 * The play and volume methods call Init before they touch a player, so they do not depend on Start
 * having run. A volume change goes to the field, the player and the stored preference in turn.
 */
#include "core/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "core/ResourceManager.h"
#include "data/DataCenter.h"
#include "engine/platform/Assets.h"
#include "engine/core/Log.h"

namespace {
constexpr char kMusicKey[] = "MusicVolume";
constexpr char kSoundKey[] = "SoundVolume";

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// A stored or requested volume that is not a number in 0..1 must not reach the players.
float Volume01(float value) {
    // Clamp alone would pass NaN through, since its comparisons with NaN are false; here NaN gives
    // 0, 1.5 gives 1 and -0.2 gives 0.
    return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
}

// The first match in group order wins. A miss is not cached, so the same name scans the lists
// again next time. The returned pointer stays valid while other names are added, as map entries do
// not move, but not after the cache is cleared.
const AudioItem* Lookup(const std::vector<AudioGroup>& groups, std::map<std::string, AudioItem>& cache,
                        const std::string& name) {
    if (auto it = cache.find(name); it != cache.end()) return &it->second;
    const std::string wanted = Lower(name);
    for (const AudioGroup& group : groups)
        for (const AudioItem& item : group.clips)
            if (item.clip && Lower(item.clip->name()) == wanted)
                return &cache.emplace(name, item).first->second;
    return nullptr;
}

bool IsSoundFile(const std::filesystem::path& file) {
    std::string ext = Lower(file.extension().string());
    return ext == ".wav" || ext == ".ogg";
}

// Resource paths ("Sound/Crack") of the sound files under `folder` in every asset root.
std::set<std::string> SoundPaths(const std::string& folder) {
    namespace fs = std::filesystem;
    // The set sorts the paths and merges duplicates, so a sound present in two roots, or as both
    // .wav and .ogg, is listed once.
    std::set<std::string> paths;
    for (const std::string& root : eng::Assets::Roots()) {
        std::error_code ec;
        const fs::path base = fs::path(root) / folder;
        if (!fs::is_directory(base, ec)) continue;
        for (auto it = fs::recursive_directory_iterator(base, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file(ec) || !IsSoundFile(it->path())) continue;
            // For Sound/ui/Crack.wav under the folder Sound, rel is ui/Crack and the path becomes
            // Sound/ui/Crack; generic_string gives forward slashes on every platform.
            fs::path rel = it->path().lexically_relative(base).replace_extension();
            paths.insert(folder + "/" + rel.generic_string());
        }
    }
    // Sounds still on their way (the browser's later package) load as pending clips.
    for (const std::string& pending : eng::Assets::PendingUnder(folder))
        if (IsSoundFile(pending)) paths.insert(fs::path(pending).replace_extension().generic_string());
    return paths;
}
}  // namespace

AudioGroup SoundManager::GroupFromAssets(const std::string& folder) {
    AudioGroup group{folder, {}};
    if (!eng::Assets::IsSafePath(folder)) {
        eng::Log::Errorf("SoundManager: refused sound folder '{}'", folder);
        return group;
    }
    // The group shares ownership of its clips and so keeps them loaded; ResourceManager's cache
    // holds only weak pointers to them.
    for (const std::string& path : SoundPaths(folder))
        if (auto clip = ResourceManager::Single().LoadAudioClip(path))
            group.clips.push_back({std::move(clip), 1});
    if (group.clips.empty()) eng::Log::Warningf("SoundManager: no sounds under '{}'", folder);
    return group;
}

void SoundManager::UseAssetSounds() {
    AudioGroup group = GroupFromAssets();
    musics = {group};
    sounds = {std::move(group)};
    // Cached items still refer to clips of the earlier lists, so both caches must go when the
    // lists change.
    cacheMusicAudio.clear();
    cacheSoundAudio.clear();
}

void SoundManager::Awake() {
    LatestInstance::Awake();
    musicvolume = Volume01(DataCenter::Instance().GetFloat(kMusicKey, defMusic));
    soundvolume = Volume01(DataCenter::Instance().GetFloat(kSoundKey, defSound));
}

void SoundManager::Start() {
    Init();
}

eng::AudioSource* SoundManager::MakePlayer(const char* name, float volume, bool loop) {
    // The engine's players are flat 2D sound: no distance roll-off or reverb to set.
    eng::GameObject* go = eng::GameObject::Create(name, gameObject());
    auto* source = go->AddComponent<eng::AudioSource>();
    source->SetVolume(volume);
    source->SetLoop(loop);
    return source;
}

void SoundManager::Init() {
    if (!musicSource) {
        eng::AudioSource* music = MakePlayer("Music", musicvolume, true);
        music->SetStreamed(true);  // long clips, one at a time
        musicSource = music;
    }
    if (!soundSource) soundSource = MakePlayer("Sound", soundvolume, false);
}

const AudioItem* SoundManager::GetMusic(const std::string& name) {
    return Lookup(musics, cacheMusicAudio, name);
}

const AudioItem* SoundManager::GetSound(const std::string& name) {
    return Lookup(sounds, cacheSoundAudio, name);
}

void SoundManager::PlayMusic(const std::string& name) {
    Init();
    if (name.empty()) {
        musicSource->Stop();
        musicSource->SetClip(nullptr);
        return;
    }
    // An unknown name returns before the player is touched, so the current music plays on.
    const AudioItem* item = GetMusic(name);
    if (!item || !item->clip) {
        eng::Log::Error("没有找到音频文件：" + name);
        return;
    }
    musicSource->SetClip(item->clip);
    // A clip with ratio 0.5 at a music volume of 0.8 plays at 0.4.
    musicSource->SetVolume(item->ratio * musicvolume);
    musicSource->Play();
}

void SoundManager::PlaySound(const std::string& name) {
    if (name.empty()) return;
    Init();
    const AudioItem* item = GetSound(name);
    if (!item || !item->clip) {
        eng::Log::Error("没有找到音频文件：" + name);
        return;
    }
    if (!soundSource->isActiveAndEnabled()) {
        eng::Log::Errorf("音频错误({0}):{1}", name, "the effect player is not active");
        return;
    }
    // The ratio goes with this one shot and leaves the player's own volume alone, so it does not
    // carry over to other effects.
    soundSource->PlayOneShot(item->clip, item->ratio);
}

void SoundManager::PlaySound(std::shared_ptr<eng::AudioClip> clip) {
    Init();
    if (!clip) {
        eng::Log::Errorf("音频错误:{0}", "no clip to play");
        return;
    }
    if (!soundSource->isActiveAndEnabled()) {
        eng::Log::Errorf("音频错误:{0}", "the effect player is not active");
        return;
    }
    soundSource->PlayOneShot(std::move(clip));
}

void SoundManager::SetMusicVolume(float value) {
    Init();
    // The clamped value is what gets applied and stored, so a request of 1.5 is saved as 1.
    musicvolume = Volume01(value);
    musicSource->SetVolume(musicvolume);
    DataCenter::Instance().SetFloat(kMusicKey, musicvolume);
}

void SoundManager::SetSoundVolume(float value) {
    Init();
    soundvolume = Volume01(value);
    soundSource->SetVolume(soundvolume);
    DataCenter::Instance().SetFloat(kSoundKey, soundvolume);
}

// Switching off overwrites the stored volume, so the earlier level is not brought back: from 0.3,
// off and on again gives defMusic.
void SoundManager::SwitchMusic(bool on) {
    SetMusicVolume(on ? defMusic : 0.0f);
}

void SoundManager::SwitchSound(bool on) {
    SetSoundVolume(on ? defSound : 0.0f);
}
