#pragma once
// Assets by resource path ("Image/fish/0/1/xxx", "csv/0/FishConfig", "audio/PopOff"), without
// extension, looked up in the asset roots in order: first the repository's assets/ folder (an
// artist drops a file there to replace one), then the content generator's build output. A miss
// returns null; the caller logs.
//
// Extensions tried: sprites .png; text .txt, .csv, .bytes, .json; audio .wav, .ogg; raw bytes
// the exact name, then .bytes. A sprite may have a side file "<name>.sprite.json" with
// {"pivot": [x, y], "pixelsPerUnit": n, "border": [l, b, r, t], "rect": [x, y, w, h]} (defaults:
// centred, 100, none, the whole picture).
//
// Mounted asset packages (AssetPackage.h) come before every root: the file of a resource path in
// the last mounted package wins.
//
// Pending files (the browser build's later package): files of the last root that have not
// arrived yet, known by a manifest of their sizes. Finding one answers its path; a picture loads
// as a pending texture of the manifest's size, a sound as a pending clip with the manifest's
// header; both take their file once FilesArrived() sees it. Tables and texts are never pending.
//
// Resource paths are relative: absolute paths and ".." segments are refused (logged), so a path
// built from table or save contents cannot reach outside the roots.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/internal/AudioHeader.h"
#include "engine/render/Sprite.h"

namespace eng {

class AssetPackage;
class AudioClip;

// A text asset: the file's bytes exactly (no newline or encoding conversion).
struct TextAsset {
    std::string name;  // last path segment
    std::string bytes;
    const std::string& text() const { return bytes; }
};

namespace Assets {
// Roots searched in order; tests point them at temporary folders.
void SetRoots(std::vector<std::string> roots);
// Back to TARNWICK_SOURCE_ASSETS, then TARNWICK_GENERATED_ASSETS.
void ResetRoots();
const std::vector<std::string>& Roots();

// Cached by resource path until ClearCache.
std::shared_ptr<Sprite> LoadSprite(std::string_view path);
std::shared_ptr<const TextAsset> LoadText(std::string_view path);
std::shared_ptr<const std::vector<uint8_t>> LoadBytes(std::string_view path);
// File path of the sound (the audio module opens it); empty when missing. Roots only.
std::string FindAudio(std::string_view path);
// The sound of `path` (.wav, .ogg), from a mounted package or the roots; null when missing.
std::shared_ptr<AudioClip> LoadAudio(std::string_view path);

// Pictures made in code (painted shapes, a loaded picture cut anew) are cached here too, under a
// key of their own: `make` runs on the first ask after start or ClearCache, so a package or root
// that brings the picture it prefers is seen. A null result is not kept; the next ask tries again.
std::shared_ptr<Sprite> MadeSprite(std::string_view key,
                                   const std::function<std::shared_ptr<Sprite>()>& make);
std::shared_ptr<Texture> MadeTexture(std::string_view key,
                                     const std::function<std::shared_ptr<Texture>()>& make);

// A file that has not arrived: its size in bytes, and a picture's size or a sound's header.
struct PendingFile {
    uint64_t bytes = 0;
    int width = 0, height = 0;
    bool sound = false;
    AudioHeader audio;
};
// The manifest: {"files": {"Image/a.png": {"bytes": n, "width": w, "height": h},
//   "Sound/b.wav": {"bytes": n, "format": "wav"|"vorbis"|"opus", "channels": c, "rate": r,
//   "seconds": s}}}, paths relative to the last root. Replaces the pending set; false (`error`
// set, nothing pending) when it is not such a manifest.
bool SetPendingManifest(const std::string& json, std::string& error);
// Forgets the pending set (tests).
void ClearPending();
bool IsPending(std::string_view pathWithExtension);
// Resource paths with extension of the pending files under `folder` ("Sound").
std::vector<std::string> PendingUnder(std::string_view folder);
// The files now present stop being pending; their textures and sounds take them. Returns how
// many arrived.
int FilesArrived();

// Puts a package in front of the roots and drops the cache, so what it holds is loaded next.
void MountPackage(std::shared_ptr<const AssetPackage> package);
void UnmountPackages();
// File of `path` + the first extension that exists under the first root that has one; empty
// when none does or the path is refused.
std::string Find(std::string_view path, const std::vector<std::string_view>& extensions);
// Is `path` a usable resource path (relative, no "..", not empty)?
bool IsSafePath(std::string_view path);
void ClearCache();
}  // namespace Assets

}  // namespace eng
