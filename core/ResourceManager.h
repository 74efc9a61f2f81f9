#pragma once
// Assets by resource path (the path inside the game's resource folder, without extension), each
// kind cached by its path for the whole run: ResourceManager::Single().LoadSprite("Image/prop/meat").
//
// The caches remember assets without owning them. The engine's asset store (eng::Assets) keeps the
// sprites, textures and texts it loaded until it is cleared, users keep their audio clips, and the
// template registry keeps templates; an entry whose asset has gone since (unloaded, or the template
// unregistered) is dropped and the asset is loaded again. A miss is logged every time and never
// cached, so a file added later is found.
#include <map>
#include <memory>
#include <string>

#include "engine/platform/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Sprite.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"

class ResourceManager {
public:
    static ResourceManager& Single();
    // Empty caches for the next test.
    static void ResetForTests();

    // The asset at `key`, or null (logged "没有找到资源：" + key).
    const eng::Template* LoadObject(const std::string& key);
    std::shared_ptr<eng::Sprite> LoadSprite(const std::string& key);
    // The whole picture of the sprite file at `key`.
    std::shared_ptr<eng::Texture> LoadTexture(const std::string& key);
    std::shared_ptr<eng::AudioClip> LoadAudioClip(const std::string& key);
    // The file's bytes exactly.
    std::shared_ptr<const eng::TextAsset> LoadTextAsset(const std::string& key);

    // Unloads every cached asset (the engine's store lets go of them; users keep what they still
    // hold) and empties the caches.
    void Dispose();

    std::map<std::string, const eng::Template*> objs;
    std::map<std::string, std::weak_ptr<eng::Sprite>> sps;
    std::map<std::string, std::weak_ptr<eng::Texture>> pics;
    std::map<std::string, std::weak_ptr<eng::AudioClip>> audios;
    std::map<std::string, std::weak_ptr<const eng::TextAsset>> texts;

private:
    ResourceManager() = default;
};
