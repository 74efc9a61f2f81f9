#include "core/ResourceManager.h"

#include "engine/core/Log.h"

namespace {
std::unique_ptr<ResourceManager>& Slot() {
    static std::unique_ptr<ResourceManager> slot;
    return slot;
}

void LogMissing(const std::string& key) {
    eng::Log::Error("没有找到资源：" + key);
}

// The cached-loading rule shared by the shared-pointer kinds: a live cached asset is returned, a
// gone one is dropped and loaded again, a miss is logged and not remembered.
template <typename T, typename Load>
std::shared_ptr<T> Cached(std::map<std::string, std::weak_ptr<T>>& cache, const std::string& key, Load load) {
    if (auto it = cache.find(key); it != cache.end()) {
        if (auto live = it->second.lock()) return live;
        cache.erase(it);
    }
    std::shared_ptr<T> asset = load();
    if (!asset) {
        LogMissing(key);
        return nullptr;
    }
    cache.emplace(key, asset);
    return asset;
}
}  // namespace

ResourceManager& ResourceManager::Single() {
    auto& slot = Slot();
    if (!slot) slot.reset(new ResourceManager());
    return *slot;
}

void ResourceManager::ResetForTests() {
    Slot().reset(new ResourceManager());
}

const eng::Template* ResourceManager::LoadObject(const std::string& key) {
    // A template "still exists" while the registry holds it at this path.
    const eng::Template* registered = eng::Templates::Find(key);
    if (auto it = objs.find(key); it != objs.end()) {
        if (it->second == registered) return registered;
        objs.erase(it);
    }
    if (!registered) {
        LogMissing(key);
        return nullptr;
    }
    objs.emplace(key, registered);
    return registered;
}

std::shared_ptr<eng::Sprite> ResourceManager::LoadSprite(const std::string& key) {
    return Cached(sps, key, [&] { return eng::Assets::LoadSprite(key); });
}

std::shared_ptr<eng::Texture> ResourceManager::LoadTexture(const std::string& key) {
    // Through the sprite store, so a picture used as both is decoded once.
    return Cached(pics, key, [&]() -> std::shared_ptr<eng::Texture> {
        auto sprite = eng::Assets::LoadSprite(key);
        return sprite ? sprite->texture() : nullptr;
    });
}

std::shared_ptr<eng::AudioClip> ResourceManager::LoadAudioClip(const std::string& key) {
    return Cached(audios, key, [&]() -> std::shared_ptr<eng::AudioClip> {
        return eng::Assets::LoadAudio(key);
    });
}

std::shared_ptr<const eng::TextAsset> ResourceManager::LoadTextAsset(const std::string& key) {
    return Cached(texts, key, [&] { return eng::Assets::LoadText(key); });
}

void ResourceManager::Dispose() {
    objs.clear();
    sps.clear();
    pics.clear();
    audios.clear();
    texts.clear();
    eng::Assets::ClearCache();
}
